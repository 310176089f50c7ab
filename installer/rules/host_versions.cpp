// The host versions the installer offers, with their boxes on both pages.
#include "host_versions.h"

namespace orvan::installer {
namespace {

using enum HostFamily;
constexpr HostBox kNoBox{nullptr, 0, 0};

const HostVersion kHostVersions[] = {
    // family      caption                    version suffix plug-in box                 palette box
    {Illustrator,   "Adobe Illustrator CS",    "11", "",   {"cbCxAdobeCS", 0, 1},       kNoBox},
    {Illustrator,   "Adobe Illustrator CS2",   "12", "",   {"cbCxAdobeCS2", 0, 2},      {"cbPalAdobeCS2", 0, 1}},
    {Illustrator,   "Adobe Illustrator CS3",   "13", "",   {"cbCxAdobeCS3", 0, 3},      {"cbPalAdobeCS3", 0, 2}},
    {Illustrator,   "Adobe Illustrator CS4",   "14", "",   {"cbCxAdobeCS4", 0, 4},      {"cbPalAdobeCS4", 0, 3}},
    {Illustrator,   "Adobe Illustrator CS5",   "15", "",   {"cbCxAdobeCS5", 0, 5},      {"cbPalAdobeCS5", 0, 4}},
    {Illustrator,   "Adobe Illustrator CS5.1", "15", ".1", {"cbCxAdobeCS5_1", 0, 6},    {"cbPalAdobeCS5_1", 0, 5}},
    {Illustrator,   "Adobe Illustrator CS6",   "16", "",   {"cbCxAdobeCS6", 0, 7},      {"cbPalAdobeCS6", 1, 1}},
    {IllustratorCC, "Adobe Illustrator CC",    "",   "",   {"cbCxAdobeCC", 1, 1},       {"cbPalAdobeCC", 1, 2}},
    {Corel,         "CorelDRAW X3",            "13", "",   {"cbCxCorel13", 0, 1},       kNoBox},
    {Corel,         "CorelDRAW X4",            "14", "",   {"cbCxCorel14", 0, 2},       kNoBox},
    {Corel,         "CorelDRAW X5",            "15", "",   {"cbCxCorel15", 0, 3},       {"cbPalCorel15", 0, 1}},
    {Corel,         "CorelDRAW X6",            "16", "",   {"cbCxCorel16", 0, 4},       {"cbPalCorel16", 0, 2}},
    {Corel,         "CorelDRAW X7",            "17", "",   {"cbCxCorel17", 0, 5},       {"cbPalCorel17", 0, 3}},
    {Corel,         "CorelDRAW X8",            "18", "",   {"cbCxCorel18", 0, 6},       {"cbPalCorel18", 0, 4}},
    {Corel,         "CorelDRAW 2017",          "19", "",   {"cbCxCorel2017", 1, 1},     {"cbPalCorel2017", 1, 1}},
    {Corel,         "CorelDRAW 2018",          "20", "",   {"cbCxCorel2018", 1, 2},     {"cbPalCorel2018", 1, 2}},
    {Corel,         "CorelDRAW 2019",          "21", "",   {"cbCxCorel2019", 1, 3},     {"cbPalCorel2019", 1, 3}},
    {Corel,         "CorelDRAW 2020",          "22", "",   {"cbCxCorel2020", 1, 4},     {"cbPalCorel2020", 1, 4}},
    {Corel,         "CorelDRAW 2021",          "23", "",   {"cbCxCorel2021", 1, 5},     {"cbPalCorel2021", 1, 5}},
    {Corel,         "CorelDRAW 2022",          "24", "",   {"cbCxCorel2022", 1, 6},     {"cbPalCorel2022", 1, 6}},
    // CorelDRAW 2023 kept major version 24: the 2022 row serves it.
    {Corel,         "CorelDRAW 2024",          "25", "",   {"cbCxCorel2024", 0, 7},     {"cbPalCorel2024", 0, 5}},
    {Corel,         "CorelDRAW 2025",          "26", "",   {"cbCxCorel2025", 1, 7},     {"cbPalCorel2025", 0, 6}},
};

}  // namespace

std::span<const HostVersion> HostVersions() { return kHostVersions; }

}  // namespace orvan::installer
