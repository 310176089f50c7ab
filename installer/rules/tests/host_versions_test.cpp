// The host-version table: every box has its own name and its own place in its group, as a new row must keep.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "host_versions.h"

using orvan::installer::HostBox;
using orvan::installer::HostFamily;
using orvan::installer::HostVersion;
using orvan::installer::HostVersions;
using orvan::installer::IsCorel;

namespace {

TEST(HostVersions, BoxNamesAreUniqueOnBothPages) {
  std::set<std::string> names;
  for (const HostVersion& host : HostVersions())
    for (const HostBox& box : {host.plugin, host.palette}) {
      if (box.name) {
        EXPECT_TRUE(names.insert(box.name).second) << box.name;
      }
    }
}

TEST(HostVersions, NoTwoBoxesShareAPlaceInOneGroup) {
  std::set<std::tuple<int, bool, int, int>> places;  // page, CorelDRAW group, column, row
  for (const HostVersion& host : HostVersions()) {
    int page = 0;
    for (const HostBox& box : {host.plugin, host.palette}) {
      ++page;
      if (!box.name) continue;
      EXPECT_TRUE(box.column == 0 || box.column == 1) << box.name;
      EXPECT_GE(box.row, 1) << box.name;
      EXPECT_TRUE(places.insert({page, IsCorel(host), box.column, box.row}).second) << box.name;
    }
  }
}

TEST(HostVersions, EveryVersionHasAPluginBoxAndOnlyCCHasNoVersionText) {
  for (const HostVersion& host : HostVersions()) {
    EXPECT_NE(host.plugin.name, nullptr) << host.caption;
    EXPECT_EQ(std::string(host.version).empty(), host.family == HostFamily::IllustratorCC) << host.caption;
  }
}

}  // namespace
