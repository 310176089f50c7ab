// New document from the flatbed template, and publishing the active document to a PDF file.
#include "template_and_pdf.h"

#include "home_folder.h"
#include "com/host_window.h"
#include "host_members.h"
#include "path_limit.h"
#include "platform/message_box.h"
#include "platform/save_dialog.h"
#include "platform/text.h"

namespace orvan::corel {

void LoadNewTemplate(CommandTable& table) {
  const wchar_t* kNotInstalled = L"Orvan Cutbench is not installed";
  // "Homedir" here and "HomeDir" for the palettes name the same value: registry names ignore case.
  auto home = ReadHomeFolder(table.application, "Homedir", kNotInstalled, kNotInstalled);
  if (!home) return;
  const std::string path = *home + "\\Templates\\Orvan_Q_Series.cdt";
  if (!FitsPathBuffer(path.size())) {
    ShowError(HostMainWindow(table.application), kNotInstalled);
    return;
  }
  table.application.call(member::CreateDocumentFromTemplate, {Variant::text(Widen(path)), Variant::boolean(true)});
}

void PublishToPdf(CommandTable& table) {
  // The host has no active window without a document; say what is missing instead.
  if (!table.application.object(member::ActiveDocument))
    throw HostError(E_POINTER, L"There is no open document to publish as PDF.");
  const HWND owner = HostActiveWindow(table.application);
  auto file = AskPdfFileName(owner);
  if (!file) return;
  table.application.object(member::ActiveDocument).call(member::PublishToPDF, {Variant::text(Widen(*file))});
}

}  // namespace orvan::corel
