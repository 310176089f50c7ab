// The page-box rules: which box the frame surrounds, which boxes count as absent, how the boxes grow, and the
// page size limit.
#include <optional>

#include <gtest/gtest.h>

#include "case_name.h"
#include "page_boxes.h"

namespace orvan::markwell {
namespace {

const Box kMedia{0, 0, 1000, 800};
const Box kCrop{10, 10, 990, 790};
const Box kTrim{30, 30, 970, 770};
const Box kArt{50, 60, 900, 700};

struct ChoiceCase {
  const char* name;
  bool crop, trim, art;
  std::optional<BoxKind> requested;
  Box expected;
};

class ArtworkBoxChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(ArtworkBoxChoice, TakesTheRequestedOrFirstPresentBox) {
  const auto& c = GetParam();
  PageBoxes page;
  page.media = kMedia;
  if (c.crop) page.crop = kCrop;
  if (c.trim) page.trim = kTrim;
  if (c.art) page.art = kArt;
  const ArtworkChoice choice = ChooseArtworkBox(page, c.requested);
  EXPECT_EQ(choice.box, c.expected);
  EXPECT_TRUE(choice.skipped.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, ArtworkBoxChoice,
    ::testing::Values(ChoiceCase{"MediaOnly", false, false, false, std::nullopt, kMedia},
                      ChoiceCase{"CropOverMedia", true, false, false, std::nullopt, kCrop},
                      ChoiceCase{"TrimOverCrop", true, true, false, std::nullopt, kTrim},
                      ChoiceCase{"ArtOverTrim", true, true, true, std::nullopt, kArt},
                      ChoiceCase{"ArtWithoutCrop", false, false, true, std::nullopt, kArt},
                      ChoiceCase{"RequestedMediaDespiteArt", true, true, true, BoxKind::Media, kMedia},
                      ChoiceCase{"RequestedCropDespiteArt", true, true, true, BoxKind::Crop, kCrop},
                      ChoiceCase{"RequestedTrimDespiteArt", true, true, true, BoxKind::Trim, kTrim},
                      ChoiceCase{"MissingArtFallsToCrop", true, true, false, BoxKind::Art, kCrop},
                      ChoiceCase{"MissingTrimFallsToMedia", false, false, true, BoxKind::Trim, kMedia},
                      ChoiceCase{"MissingCropIsMedia", false, true, true, BoxKind::Crop, kMedia}),
    ::orvan::test::CaseName{});

struct SkipCase {
  const char* name;
  std::optional<Box> crop, trim, art;
  std::optional<BoxKind> requested;
  std::optional<Box> expected;
  BoxKind used;
  std::vector<BoxKind> skipped;
  bool noArea;  // why the first skipped box was passed over
};

class UnusableBoxes : public ::testing::TestWithParam<SkipCase> {};

TEST_P(UnusableBoxes, CountAsAbsentAndAreNamed) {
  const auto& c = GetParam();
  PageBoxes page;
  page.media = kMedia;
  page.crop = c.crop;
  page.trim = c.trim;
  page.art = c.art;
  const ArtworkChoice choice = ChooseArtworkBox(page, c.requested);
  EXPECT_EQ(choice.box, c.expected);
  if (choice.box) {
    EXPECT_EQ(choice.kind, c.used);
  }
  ASSERT_EQ(choice.skipped.size(), c.skipped.size());
  for (std::size_t i = 0; i < c.skipped.size(); ++i) EXPECT_EQ(choice.skipped[i].kind, c.skipped[i]);
  if (!c.skipped.empty()) {
    EXPECT_EQ(choice.skipped[0].noArea, c.noArea);
    const std::string text = SkippedText(choice.skipped[0], choice.kind);
    EXPECT_NE(text.find(BoxName(c.skipped[0])), std::string::npos) << text;
  }
}

const Box kPoint{200, 300, 200, 300};
const Box kBeside{1200, 0, 1400, 500};
const auto kNoBox = std::nullopt;

INSTANTIATE_TEST_SUITE_P(
    Boxes, UnusableBoxes,
    ::testing::Values(
        SkipCase{"PointArtToTrim", kCrop, kTrim, kPoint, kNoBox, kTrim, BoxKind::Trim, {BoxKind::Art}, true},
        SkipCase{"FlatArtAndTrimToCrop", kCrop, Box{30, 30, 970, 30}, Box{50, 60, 50, 700}, kNoBox, kCrop,
                 BoxKind::Crop, {BoxKind::Art, BoxKind::Trim}, true},
        SkipCase{"ArtBesideTheMediaBox", kNoBox, kNoBox, kBeside, kNoBox, kMedia, BoxKind::Media, {BoxKind::Art}, false},
        // Touching the media box along one edge only is no overlap.
        SkipCase{"ArtTouchingTheEdge", kNoBox, kTrim, Box{1000, 0, 1100, 800}, kNoBox, kTrim, BoxKind::Trim,
                 {BoxKind::Art}, false},
        SkipCase{"PartlyInsideIsKept", kNoBox, kNoBox, Box{900, 700, 1100, 900}, kNoBox, Box{900, 700, 1100, 900},
                 BoxKind::Art, {}, false},
        SkipCase{"RequestedArtFallsToCrop", kCrop, kTrim, kPoint, BoxKind::Art, kCrop, BoxKind::Crop, {BoxKind::Art},
                 true},
        SkipCase{"RequestedCropFallsToMedia", Box{10, 10, 10, 10}, kNoBox, kNoBox, BoxKind::Crop, kMedia,
                 BoxKind::Media, {BoxKind::Crop}, true}),
    ::orvan::test::CaseName{});

TEST(PageBoxes, AMediaBoxWithoutAreaLeavesNoBox) {
  PageBoxes page;
  page.media = {0, 0, 600, 0};
  page.art = kPoint;
  const ArtworkChoice choice = ChooseArtworkBox(page, std::nullopt);
  EXPECT_FALSE(choice.box);
  ASSERT_EQ(choice.skipped.size(), 2u);
  EXPECT_EQ(choice.skipped[1].kind, BoxKind::Media);
}

TEST(PageBoxes, ReversedCornersAreNormalised) {
  EXPECT_EQ(Normalised(600, 800, 0, 0), (Box{0, 0, 600, 800}));
}

// 5 mm margin = 14.17 points, then rounded outward to whole units.
TEST(GrowToHold, GrowsMediaCropAndBleedOutwardToWholeUnits) {
  PageBoxes page;
  page.media = {0, 0, 600, 800};
  page.crop = Box{10, 10, 590, 790};
  page.bleed = Box{5, 5, 595, 795};
  const auto grown = GrowToHold(page, {-40.2, -40.2, 640.2, 700});
  ASSERT_TRUE(grown) << grown.error().message;
  EXPECT_EQ(grown->media, (Box{-55, -55, 655, 800}));
  EXPECT_EQ(grown->crop, (Box{-55, -55, 655, 790}));
  EXPECT_EQ(grown->bleed, (Box{-55, -55, 655, 795}));
}

TEST(GrowToHold, LeavesAbsentBoxesAbsent) {
  PageBoxes page;
  page.media = {0, 0, 600, 800};
  const auto grown = GrowToHold(page, {-40, -40, 640, 840});
  ASSERT_TRUE(grown);
  EXPECT_FALSE(grown->crop);
  EXPECT_FALSE(grown->bleed);
}

TEST(GrowToHold, MarginShrinksWithTheUserUnit) {
  PageBoxes page;
  page.media = {0, 0, 600, 800};
  page.userUnit = 10;  // 14.17 points are 1.417 units
  EXPECT_EQ(GrowToHold(page, {-4, -4, 604, 804})->media, (Box{-6, -6, 606, 806}));
}

struct LimitCase {
  const char* name;
  double side;  // frame bounds from 0 to side, both ways
  bool refused;
};

class PageSizeLimit : public ::testing::TestWithParam<LimitCase> {};

TEST_P(PageSizeLimit, RefusesGrownSidesAbove14400Units) {
  const auto& c = GetParam();
  PageBoxes page;
  page.media = {0, 0, 100, 100};
  const auto grown = GrowToHold(page, {0, 0, c.side, c.side});
  EXPECT_EQ(!grown, c.refused);
  if (c.refused) {
    EXPECT_NE(grown.error().message.find("too large"), std::string::npos);
  }
}

// The margin adds 15 units on each side after rounding (14.17 -> 15).
INSTANTIATE_TEST_SUITE_P(Limits, PageSizeLimit,
                         ::testing::Values(LimitCase{"JustFits", 14370, false},
                                           LimitCase{"OneUnitOver", 14371, true},
                                           LimitCase{"Infinite", 1e308 * 10, true}),
                         ::orvan::test::CaseName{});

}  // namespace
}  // namespace orvan::markwell
