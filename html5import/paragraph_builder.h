#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string_view>
#include <utility>

#include "core/html5_document.h"
#include "html5import/element_style.h"

namespace corvane::html5 {

// Receives the walk's paragraphs a batch at a time (see Html5BatchWriter::write).
using BatchSink = std::function<void(const Html5Document& batch, bool lineEndAfterLast)>;

// Lines into paragraphs as a browser lays them out: a block starts and ends a line, a line
// break ends one (a line that holds only the break still shows), and an empty line left at the
// end of a block shows nothing. A collapsible space waits until more text follows on its line.
class ParagraphBuilder {
 public:
  explicit ParagraphBuilder(const Html5Format& rootFormat, const BatchSink* sink = nullptr,
                            size_t batchSize = 0)
      : sink_(sink), batchSize_(std::max<size_t>(batchSize, 1)) {
    document_.paragraphs.front().endFormat = rootFormat;
  }

  void text(std::string_view text, const ElementStyle& style) {
    if (text.empty()) return;
    Html5Paragraph& paragraph = open(style);
    if (pendingSpace_) {
      appendRun(paragraph, pendingSpaceFormat_, " ");
      pendingSpace_ = false;
    }
    appendRun(paragraph, style.format, text);
    if (sink_ && paragraph.runs.size() > 1 &&
        document_.paragraphs.size() + paragraph.runs.size() > batchSize_)
      cut();
  }
  // A collapsible space: kept only between two pieces of text on one line.
  void space(const ElementStyle& style) {
    if (!open_ || pendingSpace_) return;
    pendingSpace_ = true;
    pendingSpaceFormat_ = style.format;
  }
  void lineBreak(const ElementStyle& style) {
    open(style).endFormat = style.format;
    close();
  }
  void blockBoundary() {
    if (!open_) return;
    Html5Paragraph& paragraph = document_.paragraphs.back();
    if (!paragraph.runs.empty()) paragraph.endFormat = paragraph.runs.back().format;
    close();
  }
  void startListItem() { pendingBullet_ = true; }
  // An item that opened no line still shows its bullet, on an empty line.
  void endListItem(const ElementStyle& style) {
    if (pendingBullet_) lineBreak(style);
    pendingBullet_ = false;
  }
  bool lineOpen() const { return open_; }
  Html5Document take() { return std::move(document_); }

 private:
  Html5Paragraph& open(const ElementStyle& style) {
    if (!open_) {
      if (started_ && sink_ && document_.paragraphs.size() >= batchSize_) {
        (*sink_)(document_, true);  // every paragraph held is complete
        document_.paragraphs.clear();
      }
      if (started_) document_.paragraphs.emplace_back();
      started_ = true;
      open_ = true;
      Html5Paragraph& paragraph = document_.paragraphs.back();
      paragraph.alignment = style.alignment;
      paragraph.bullet = pendingBullet_;
      paragraph.endFormat = style.format;
      pendingBullet_ = false;
    }
    return document_.paragraphs.back();
  }
  void close() {
    open_ = false;
    pendingSpace_ = false;
  }
  // Hands over everything held but the open paragraph's last run, which later text may join and
  // whose format a block's end gives the line end. The open paragraph goes on in the next batch.
  void cut() {
    Html5Paragraph& last = document_.paragraphs.back();
    Html5Paragraph rest{last.alignment, last.bullet, {}, last.endFormat};
    rest.runs.push_back(std::move(last.runs.back()));
    last.runs.pop_back();
    (*sink_)(document_, false);
    document_.paragraphs.clear();
    document_.paragraphs.push_back(std::move(rest));
  }

  const BatchSink* sink_;
  size_t batchSize_;
  Html5Document document_;
  bool started_ = false;  // the first paragraph has been opened
  bool open_ = false;     // a line is open: text goes on it
  bool pendingSpace_ = false;
  Html5Format pendingSpaceFormat_;
  bool pendingBullet_ = false;
};

}  // namespace corvane::html5
