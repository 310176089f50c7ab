// The options as registry values.
#include "settings_store.h"

#include <windows.h>

#include <optional>

#include "options.h"
#include "unicode_text.h"

namespace orvan::markwell::desk {
namespace {

using orvan::ui::Utf8;
using orvan::ui::Wide;

class SettingsKey {
public:
  explicit SettingsKey(bool write) {
    const LONG status = write ? RegCreateKeyExW(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, 0,
                                                KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &key_, nullptr)
                              : RegOpenKeyExW(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_QUERY_VALUE, &key_);
    if (status != ERROR_SUCCESS) key_ = nullptr;
  }
  ~SettingsKey() {
    if (key_) RegCloseKey(key_);
  }
  SettingsKey(const SettingsKey&) = delete;
  SettingsKey& operator=(const SettingsKey&) = delete;
  explicit operator bool() const { return key_ != nullptr; }

  std::optional<std::string> text(const wchar_t* name) const {
    DWORD type = 0, size = 0;
    if (!key_ || RegQueryValueExW(key_, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != REG_SZ)
      return std::nullopt;
    std::wstring value(size / sizeof(wchar_t) + 1, L'\0');
    size = static_cast<DWORD>(value.size() * sizeof(wchar_t));
    if (RegQueryValueExW(key_, name, nullptr, &type, reinterpret_cast<BYTE*>(value.data()), &size) != ERROR_SUCCESS)
      return std::nullopt;
    value.resize(wcsnlen(value.c_str(), size / sizeof(wchar_t)));
    return Utf8(value);
  }
  std::optional<DWORD> number(const wchar_t* name) const {
    DWORD type = 0, value = 0, size = sizeof value;
    if (!key_ || RegQueryValueExW(key_, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS ||
        type != REG_DWORD)
      return std::nullopt;
    return value;
  }
  bool setText(const wchar_t* name, const std::string& utf8) {
    const std::wstring value = Wide(utf8);
    return key_ && RegSetValueExW(key_, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                  static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
  }
  bool setNumber(const wchar_t* name, DWORD value) {
    return key_ && RegSetValueExW(key_, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value) ==
                       ERROR_SUCCESS;
  }

private:
  HKEY key_ = nullptr;
};

}  // namespace

DeskOptions LoadOptions() {
  DeskOptions options;
  SettingsKey key(false);
  if (!key) return options;
  if (auto box = key.text(L"Box")) options.box = BoxKindNamed(*box);
  if (auto squares = key.number(L"Squares")) options.squares = *squares != 0;
  if (auto intoFolder = key.number(L"IntoFolder")) options.intoFolder = *intoFolder != 0;
  if (auto folder = key.text(L"Folder")) options.folder = *folder;
  if (auto clearance = key.text(L"Clearance"); clearance && ParseClearance(*clearance)) options.clearance = *clearance;
  return options;
}

bool SaveOptions(const DeskOptions& options) {
  SettingsKey key(true);
  bool saved = key.setText(L"Box", options.box ? BoxArgument(*options.box) : "") &&
               key.setNumber(L"Squares", options.squares) && key.setNumber(L"IntoFolder", options.intoFolder) &&
               key.setText(L"Folder", options.folder);
  // A clearance that is no distance is not remembered: the next start shows the last good one.
  if (ParseClearance(options.clearance)) saved = key.setText(L"Clearance", options.clearance) && saved;
  return saved;
}

std::string LoadAddFolder() { return SettingsKey(false).text(L"AddFolder").value_or(""); }

void SaveAddFolder(const std::string& folder) { SettingsKey(true).setText(L"AddFolder", folder); }

}  // namespace orvan::markwell::desk
