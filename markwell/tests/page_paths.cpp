// Content stream reading with qpdf's parser, independent of the program's own reader so that the tests check it.
#include "page_paths.h"

#include <qpdf/QPDFMatrix.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

namespace orvan::markwell::test {
namespace {

class Collector : public QPDFObjectHandle::ParserCallbacks {
public:
  Collector(QPDFObjectHandle resources, PageContent& out) : resources_(resources), out_(out) {}

  void handleObject(QPDFObjectHandle object) override {
    if (!object.isOperator()) {
      operands_.push_back(object);
      return;
    }
    const std::string op = object.getOperatorValue();
    if (op == "q") {
      saved_.push_back(ctm_);
    } else if (op == "Q") {
      if (!saved_.empty()) {
        ctm_ = saved_.back();
        saved_.pop_back();
      }
    } else if (op == "cm" && operands_.size() == 6) {
      QPDFMatrix change(operands_[0].getNumericValue(), operands_[1].getNumericValue(), operands_[2].getNumericValue(),
                        operands_[3].getNumericValue(), operands_[4].getNumericValue(), operands_[5].getNumericValue());
      ctm_.concat(change);
    } else if (op == "BDC" || op == "BMC") {
      std::string title;
      if (op == "BDC" && operands_.size() == 2 && operands_[0].isNameAndEquals("/OC")) {
        ++out_.layerSections;
        auto group = operands_[1].isName() ? resources_.getKey("/Properties").getKey(operands_[1].getName())
                                           : operands_[1];
        if (group.isDictionary() && group.getKey("/Name").isString()) title = group.getKey("/Name").getUTF8Value();
      }
      layers_.push_back(title);
    } else if (op == "EMC") {
      if (!layers_.empty()) layers_.pop_back();
    } else if (op == "k" || op == "rg" || op == "g" || op == "sc" || op == "scn") {
      fill_.clear();
      for (auto& o : operands_) fill_ += (fill_.empty() ? "" : " ") + o.unparse();
    } else if (op == "m" || op == "l" || op == "c" || op == "v" || op == "y") {
      for (std::size_t i = 0; i + 1 < operands_.size(); i += 2)
        add(operands_[i].getNumericValue(), operands_[i + 1].getNumericValue());
    } else if (op == "re" && operands_.size() == 4) {
      const double x = operands_[0].getNumericValue(), y = operands_[1].getNumericValue();
      const double w = operands_[2].getNumericValue(), h = operands_[3].getNumericValue();
      add(x, y);
      add(x + w, y);
      add(x + w, y + h);
      add(x, y + h);
    } else if (op == "f" || op == "F" || op == "f*" || op == "B" || op == "B*" || op == "b" || op == "b*") {
      path_.layer = layers_.empty() ? "" : layers_.back();
      path_.fill = fill_;
      out_.paths.push_back(path_);
      path_ = FilledPath{};
    } else if (op == "n" || op == "S" || op == "s") {
      path_ = FilledPath{};
    }
    operands_.clear();
  }
  void handleEOF() override {}

private:
  // Points as they land on the page, through the current transformation matrix.
  void add(double x, double y) {
    Point p;
    ctm_.transform(x, y, p.x, p.y);
    path_.points.push_back(p);
  }

  QPDFMatrix ctm_;
  std::vector<QPDFMatrix> saved_;
  QPDFObjectHandle resources_;
  PageContent& out_;
  std::vector<QPDFObjectHandle> operands_;
  std::vector<std::string> layers_;
  std::string fill_;
  FilledPath path_;
};

}  // namespace

PageContent ReadPage(QPDFPageObjectHelper& page) {
  PageContent content;
  Collector collector(page.getAttribute("/Resources", false), content);
  page.parseContents(&collector);
  return content;
}

}  // namespace orvan::markwell::test
