// The installation run: four sections in a fixed order, one routine call per ticked box in the order of the
// host-version table, the report cleared first and shown.
#include "installation_pass.h"

#include "host_routines.h"
#include "host_versions.h"

namespace orvan::installer {

namespace {

struct Section {
  const char* header;
  HostPage page;
  bool corel;                             // the CorelDRAW rows, else the Illustrator rows
  InstallRoutine HostRoutines::*install;  // the routine a ticked box of this page calls
};

const Section kIllustratorPlugin{"Installing Cutrix Plug-in for Adobe Illustrator...", HostPage::Plugin, false,
                                 &HostRoutines::installPlugin};
const Section kCorelPlugin{"Installing Cutrix Plug-in for CorelDRAW...", HostPage::Plugin, true,
                           &HostRoutines::installPlugin};
const Section kIllustratorPalette{"Installing Palette for Adobe Illustrator...", HostPage::Palette, false,
                                  &HostRoutines::installPalette};
const Section kCorelPalette{"Installing Palette for CorelDRAW...", HostPage::Palette, true,
                            &HostRoutines::installPalette};

bool Ticked(const InstallerForm& form, const HostVersion& host, const Section& section) {
  const char* name = BoxOn(host, section.page).name;
  return IsCorel(host) == section.corel && name && form.IsTicked(name);
}

void RunSection(InstallerForm& form, const Section& section) {
  bool anyTicked = false;
  for (const HostVersion& host : HostVersions()) anyTicked = anyTicked || Ticked(form, host, section);
  if (!anyTicked) return;
  ReportMemo& report = form.Report();
  report.Append(section.header);
  for (const HostVersion& host : HostVersions())
    if (Ticked(form, host, section)) (RoutinesOf(host).*section.install)(host, report);
  report.Append("");
}

void ClearShowAndInstall(InstallerForm& form, const std::string& senderName) {
  form.Report().Clear();
  form.ShowPage("Installation Report");
  btnInstallClick(form, senderName);
}

}  // namespace

void btnInstallClick(InstallerForm& form, const std::string& senderName) {
  // "bnt", not "btn": the Full Installation button's component name as the form has always spelt it.
  if (senderName == "btnInstallCx" || senderName == "bntFullInstall") {
    RunSection(form, kIllustratorPlugin);
    RunSection(form, kCorelPlugin);
  }
  if (senderName == "btnInstallPal" || senderName == "bntFullInstall") {
    RunSection(form, kIllustratorPalette);
    RunSection(form, kCorelPalette);
  }
}

void btnPartialInstallClick(InstallerForm& form, const std::string& senderName) {
  ClearShowAndInstall(form, senderName);
}

void bntFullInstallClick(InstallerForm& form, const std::string& senderName) {
  ClearShowAndInstall(form, senderName);
}

void btnDetailClick(InstallerForm& form, const std::string& senderName) {
  if (senderName == "btnDetailCx") form.ShowPage("Cutrix Plug-in");
  else if (senderName == "btnDetailPal") form.ShowPage("Palette");
}

}  // namespace orvan::installer
