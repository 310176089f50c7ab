// The check's reading of page content: walks a content stream as a PDF reader paints it (graphics states,
// transforms, colour spaces, paths, text, images, shadings, forms, optional content) and hands every painted
// object to a sink with its colours and where its ink lies on the page. No PDF library here: what a content
// stream names comes through ContentResources.
//
// Where ink lies is exact for paths (curves flattened finely) and approximated where only a font or an image
// decoder would know: text covers, per string shown, the box from its origin along the glyphs' advance widths
// and from the font's bounding box bottom to its top; an image covers its whole unit square through the
// transform; a shading covers the clip in force. Clipping narrows every object to the bounding box of the clip.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "geometry.h"

namespace orvan::markwell {

struct ColourSpace {
  enum class Family { Gray, RGB, CMYK, Separation, DeviceN, Pattern, Other } family = Family::Gray;
  int components = 1;
  std::vector<std::string> colourants;  // Separation: its one name; DeviceN: its names
};

// A font's horizontal metrics in text space per unit of font size (widths and bounding box through the font's
// matrix, so 0.5 for a 500-unit glyph of an ordinary font).
struct FontMetrics {
  bool twoByteCodes = false;  // composite fonts
  int firstChar = 0;
  std::vector<double> widths;  // simple fonts: by code - firstChar
  struct Range {
    int first, last;
    double width;
  };
  std::vector<Range> ranges;  // composite fonts: the /W array
  double missingWidth = 0.75;  // a code without a width of its own
  double bottom = -0.25, top = 1.0;  // font bounding box, y

  double widthOf(int code) const;
};

struct Layer {
  std::string title;
  bool visible = true;  // shown in the document's default configuration
};

class ContentResources;

struct XObject {
  enum class Kind { Image, Form, Unreadable } kind = Kind::Image;
  std::string error;    // Unreadable: why
  std::string content;  // Form: decoded
  Matrix matrix;        // Form: /Matrix
  std::optional<Box> bbox;                      // Form: /BBox
  std::shared_ptr<ContentResources> resources;  // Form: its own; null: the resources of the content drawing it
  std::optional<Layer> layer;                   // /OC
};

// What a content stream's names stand for. Results stay valid as long as the resources.
class ContentResources {
public:
  virtual ~ContentResources() = default;
  virtual const ColourSpace* colourSpace(std::string_view name) = 0;  // null: unknown
  virtual const FontMetrics* font(std::string_view name) = 0;        // null: unknown
  virtual const XObject* xobject(std::string_view name) = 0;         // null: unknown
  virtual std::optional<double> lineWidth(std::string_view extGState) = 0;
  virtual std::optional<Layer> layer(std::string_view properties) = 0;
};

// A colour as the cutter and the camera see it.
struct PaintColour {
  int cutter = -1;        // index into CutterColours(), -1 for any other colour
  double tint = 1;        // of the cutter's colour
  bool ink = true;        // false for paper white and the colourant None
  std::string_view spot;  // a Separation's colourant name, whatever it is (valid as long as the resources)
};

struct Subpath {
  std::size_t begin = 0, end = 0;  // its points
  bool closed = false;             // ended by h (or drawn by re)
  bool curved = false;             // has curve segments
};

enum class PaintKind { Path, Text, Image, Shading };

// One painted object, in page space. The spans are valid during the sink's call only.
struct Painted {
  PaintKind kind = PaintKind::Path;
  bool filled = false, stroked = false;
  PaintColour fill, stroke;
  double halfWidth = 0;  // half the stroke's width
  Box bounds;            // of its ink, the stroke included, within the clip
  Box clip;              // the clip's bounding box
  std::span<const std::string> layers;  // titles of the optional content it lies in, outermost first
  std::span<const Subpath> subpaths;    // text, images and shadings: one closed quadrilateral
  std::span<const Point> points;
};

class PaintSink {
public:
  virtual ~PaintSink() = default;
  virtual void painted(const Painted& object) = 0;
  // A part of the content that cannot be read (a form that does not decode), one line.
  virtual void unreadable(const std::string& why) = 0;
};

// ctm: page space from the content's space; clip: what may show of the page (page space).
void ReadContent(std::string_view content, ContentResources& resources, const Matrix& ctm, const Box& clip,
                 PaintSink& sink);

// A form drawn as Do draws it, with placement as the current matrix: an annotation's appearance.
void ReadForm(const XObject& form, ContentResources& resources, const Matrix& placement, const Box& clip,
              PaintSink& sink);

}  // namespace orvan::markwell
