// The JSON document, written with nlohmann's json.
#include "check_json.h"

#include <nlohmann/json.hpp>

#include "cutter_colours.h"
#include "utf8_path.h"

namespace orvan::markwell {
namespace {

nlohmann::json CutLines(const std::vector<int>& counts) {
  auto lines = nlohmann::json::object();
  const auto colours = CutterColours();
  for (std::size_t colour = 0; colour < colours.size() && colour < counts.size(); ++colour)
    lines[std::string(colours[colour].name)] = counts[colour];
  return lines;
}

}  // namespace

std::string CheckJson(const std::vector<CheckOutcome>& outcomes, const CheckSettings& settings) {
  nlohmann::json files = nlohmann::json::array();
  int ready = 0;
  for (const auto& outcome : outcomes) {
    nlohmann::json file;
    file["file"] = Utf8Text(outcome.input);
    file["ready"] = outcome.ready();
    file["error"] = outcome.error ? nlohmann::json(outcome.error->message) : nlohmann::json();
    file["repairs"] = outcome.repairs;
    file["page_count"] = outcome.pages;
    file["problems"] = outcome.problems();
    file["warnings"] = outcome.warnings();
    nlohmann::json pages = nlohmann::json::array(), findings = nlohmann::json::array();
    for (std::size_t page = 0; page < outcome.results.size(); ++page) {
      const auto& result = outcome.results[page];
      pages.push_back({{"page", page + 1}, {"cut_lines", CutLines(result.cutLines)}});
      for (const auto& f : result.findings) {
        nlohmann::json finding{{"page", f.page},
                               {"kind", KindName(f.kind)},
                               {"severity", f.warning ? "warning" : "problem"},
                               {"colour", f.colour.empty() ? nlohmann::json() : nlohmann::json(f.colour)},
                               {"text", f.text}};
        auto numbers = nlohmann::json::object();
        for (const auto& [name, value] : f.numbers) numbers[name] = value;
        finding["numbers"] = numbers;
        auto places = nlohmann::json::array();
        for (const Point& p : f.places) places.push_back({{"x_mm", p.x}, {"y_mm", p.y}});
        finding["places"] = places;
        findings.push_back(std::move(finding));
      }
    }
    file["cut_lines"] = CutLines(outcome.cutLines());
    file["pages"] = pages;
    file["findings"] = findings;
    if (outcome.ready()) ++ready;
    files.push_back(std::move(file));
  }
  nlohmann::json document{{"clearance_mm", settings.clearanceMm},
                          {"box", settings.box ? nlohmann::json(BoxName(*settings.box)) : nlohmann::json()},
                          {"files", files},
                          {"summary",
                           {{"checked", outcomes.size()},
                            {"ready", ready},
                            {"with_problems", static_cast<int>(outcomes.size()) - ready}}}};
  // Colour names and file names may hold any bytes: what is no UTF-8 is replaced rather than refused.
  return document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace orvan::markwell
