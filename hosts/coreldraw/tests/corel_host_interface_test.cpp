// The simulated CorelDRAW answers only the members a plug-in may rely on: any other name, or a
// read of a member that is only set, is refused as a real host refuses it, and listed for the dump.
#include <windows.h>
#include <oleauto.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "automation_object.h"
#include "objects.h"

namespace orvan::corelsim {
namespace {

class Reply {
public:
  Reply() { VariantInit(&value); }
  ~Reply() { VariantClear(&value); }
  Reply(const Reply&) = delete;
  Reply& operator=(const Reply&) = delete;
  HRESULT hr = S_OK;
  VARIANT value;
};

// One late-bound call, as a plug-in makes it: the name is looked up, then invoked.
void Call(IDispatch* object, const wchar_t* member, WORD flags, Reply& reply, VARIANT* argument = nullptr) {
  DISPID id = DISPID_UNKNOWN;
  LPOLESTR names[] = {const_cast<LPOLESTR>(member)};
  reply.hr = object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
  if (FAILED(reply.hr)) return;
  DISPID named = DISPID_PROPERTYPUT;
  const bool put = flags == DISPATCH_PROPERTYPUT;
  DISPPARAMS params{argument, put ? &named : nullptr, argument ? 1u : 0u, put ? 1u : 0u};
  reply.hr = object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, put ? nullptr : &reply.value, nullptr,
                            nullptr);
}

// The replies that hold the objects on the way to the one asked, freed also after a failed assertion.
using Replies = std::vector<std::unique_ptr<Reply>>;

IDispatch* Object(IDispatch* from, const wchar_t* member, Replies& keep) {
  keep.push_back(std::make_unique<Reply>());
  Call(from, member, DISPATCH_PROPERTYGET, *keep.back());
  EXPECT_EQ(keep.back()->hr, S_OK) << "reaching " << Narrow(std::wstring(member));
  return keep.back()->value.vt == VT_DISPATCH ? keep.back()->value.pdispVal : nullptr;
}

struct ReleaseObject {
  void operator()(IDispatch* object) const { object->Release(); }
};

struct MemberCase {
  const char* name;
  std::vector<const wchar_t*> path;  // from the application to the object asked
  const wchar_t* member;
  WORD flags;
  HRESULT expected;
  const char* recorded;  // "" when nothing is refused
};

class CorelHostInterface : public ::testing::TestWithParam<MemberCase> {
protected:
  static void SetUpTestSuite() {
    OleInitialize(nullptr);
    TheHost().newDocument("Artwork");
  }
};

TEST_P(CorelHostInterface, AnswersOnlyWhatAPluginMayRelyOn) {
  const auto& c = GetParam();
  TheHost().refusedMembers.clear();
  const std::unique_ptr<IDispatch, ReleaseObject> application(NewApplication());
  Replies keep;
  IDispatch* object = application.get();
  for (const wchar_t* step : c.path)
    if (object) object = Object(object, step, keep);
  ASSERT_NE(object, nullptr);
  VARIANT yes;
  yes.vt = VT_BOOL;
  yes.boolVal = VARIANT_TRUE;
  Reply reply;
  Call(object, c.member, c.flags, reply, c.flags == DISPATCH_PROPERTYPUT ? &yes : nullptr);
  EXPECT_EQ(reply.hr, c.expected);
  const std::vector<std::string> refused = TheHost().refusedMembers;
  EXPECT_EQ(refused, *c.recorded ? std::vector<std::string>{c.recorded} : std::vector<std::string>{});
}

constexpr WORD kGet = DISPATCH_PROPERTYGET | DISPATCH_METHOD;

INSTANTIATE_TEST_SUITE_P(
    Members, CorelHostInterface,
    ::testing::Values(
        MemberCase{"PageShapes", {L"ActiveDocument", L"ActivePage"}, L"Shapes", kGet, S_OK, ""},
        MemberCase{"DocumentShapes", {L"ActiveDocument"}, L"Shapes", kGet, S_OK, ""},
        MemberCase{"LayerEditableSet", {L"ActiveLayer"}, L"Editable", DISPATCH_PROPERTYPUT, S_OK, ""},
        MemberCase{"LayerShapes", {L"ActiveLayer"}, L"Shapes", kGet, DISP_E_UNKNOWNNAME, "Layer.Shapes"},
        MemberCase{"LayerName", {L"ActiveLayer"}, L"Name", kGet, DISP_E_UNKNOWNNAME, "Layer.Name"},
        MemberCase{"LayerVisibleRead", {L"ActiveLayer"}, L"Visible", kGet, DISP_E_MEMBERNOTFOUND, "Layer.Visible"},
        MemberCase{"LayersCount", {L"ActiveDocument", L"ActivePage", L"Layers"}, L"Count", kGet, DISP_E_UNKNOWNNAME,
                   "Layers.Count"},
        MemberCase{"ApplicationActivePage", {}, L"ActivePage", kGet, DISP_E_UNKNOWNNAME, "Application.ActivePage"},
        MemberCase{"ApplicationDocuments", {}, L"Documents", kGet, DISP_E_UNKNOWNNAME, "Application.Documents"},
        MemberCase{"DocumentPages", {L"ActiveDocument"}, L"Pages", kGet, DISP_E_UNKNOWNNAME, "Document.Pages"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orvan::corelsim
