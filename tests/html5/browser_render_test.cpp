// The standards export shown in headless Chromium: a script in the page holds every character
// of the document against the browser's computed style (face, size, weight, style, decorations
// drawn by the element or its ancestors, colour), every paragraph's text, block, alignment and
// white-space rule, and writes what it found into the page, which --dump-dom gives back.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/generated_document.h"
#include "core/html5_box_reader.h"
#include "core/html5_writer.h"
#include "core/utf8.h"
#include "html5/chromium.h"
#include "platform/headless/headless_rich_text_box.h"
#include "support/random_document.h"
#include "support/temp_folder.h"

namespace corvane {
namespace {

// A JSON string; "<" escaped so that no text can end the script.
void appendJsonString(std::string& out, std::string_view text) {
  out += '"';
  for (const char ch : text) {
    // Plain char may be signed. Without the cast, UTF-8 bytes from 0x80 up would be negative, pass
    // the test for control characters and be escaped one by one as garbage.
    const auto c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += ch;
    } else if (c < 0x20 || c == '<') {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
      out += buffer;
    } else {
      out += ch;
    }
  }
  out += '"';
}

// The document as the script expects it: per paragraph its block and alignment and per
// character [text, face, size in px, bold, italic, underline, strike, "rgb(r, g, b)"].
std::string expectedJson(const richtext::StyledText& doc) {
  // Indexed by the numeric value of the alignment, so the order of these names has to follow the
  // enum: 0 left, 1 right, 2 center.
  static const char* const kAlignments[] = {"left", "right", "center"};
  std::string out = "[";
  for (size_t p = 0; p < doc.paragraphs.size(); ++p) {
    const richtext::StyledParagraph& paragraph = doc.paragraphs[p];
    if (p > 0) out += ',';
    out += "{\"tag\":";
    out += paragraph.format.bullet ? "\"LI\"" : "\"P\"";
    out += ",\"align\":\"";
    out += kAlignments[static_cast<int>(paragraph.format.alignment)];
    out += "\",\"chars\":[";
    // Declared outside the loop over runs, because the comma is also needed between the last
    // character of one run and the first of the next.
    bool first = true;
    for (const richtext::StyledRun& run : paragraph.runs) {
      const richtext::CharFormat& f = run.format;
      char color[40];
      // The lowest byte is red, so 0x0000FF becomes "rgb(255, 0, 0)". The script compares this as
      // a string, so the spaces must be those of the browser's computed colour.
      std::snprintf(color, sizeof color, "\"rgb(%d, %d, %d)\"", f.color & 0xFF,
                    (f.color >> 8) & 0xFF, (f.color >> 16) & 0xFF);
      // One entry per code point, which is also how the script's Array.from splits text. Run
      // boundaries leave no trace, so the export may divide its spans differently.
      for (const char32_t c : run.text) {
        if (!first) out += ',';
        first = false;
        out += '[';
        appendJsonString(out, utf8::encode(std::u32string(1, c)));
        out += ',';
        appendJsonString(out, f.fontName);
        // Points become CSS pixels at 96 to 72: 12 points give 16. The script allows 0.01 of
        // difference for sizes that do not divide evenly. The switches are written as 0 or 1
        // because the script compares them with numbers using ===.
        out += ',' + std::to_string(f.size * 4 / 3) + ',' + std::to_string(int{f.bold}) + ',' +
               std::to_string(int{f.italic}) + ',' + std::to_string(int{f.underline}) + ',' +
               std::to_string(int{f.strikeThru}) + ',' + color + ']';
      }
    }
    out += "]}";
  }
  return out + "]";
}

// Compares what the browser computed with the expected document and writes "checked N" or the
// first differences into <pre id="result">.
constexpr const char* kCheckScript = R"JS(
(function () {
  const problems = [];
  const family = (css) => {
    let f = css.split(',')[0].trim();
    if (f.startsWith('"') || f.startsWith("'")) f = f.slice(1, -1).replace(/\\(.)/g, '$1');
    return f;
  };
  const root = document.body.firstElementChild;
  const blocks = Array.from(root.querySelectorAll(':scope > p, :scope > ul > li'));
  if (blocks.length !== expected.length)
    problems.push('blocks: ' + blocks.length + ' for ' + expected.length + ' paragraphs');
  let checked = 0;
  blocks.forEach((block, b) => {
    const want = expected[b];
    if (!want) return;
    const style = getComputedStyle(block);
    if (block.tagName !== want.tag) problems.push(b + ': block ' + block.tagName);
    if (want.tag === 'LI' && style.display !== 'list-item') problems.push(b + ': no bullet');
    const align = style.textAlign === 'start' ? 'left' : style.textAlign;
    if (align !== want.align) problems.push(b + ': aligned ' + align + ', not ' + want.align);
    if (style.whiteSpace !== 'pre-wrap') problems.push(b + ': white-space ' + style.whiteSpace);
    const got = [];
    const walker = document.createTreeWalker(block, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      const element = node.parentElement;
      const css = getComputedStyle(element);
      let lines = '';
      for (let e = element; e !== root; e = e.parentElement)
        lines += ' ' + getComputedStyle(e).textDecorationLine;
      for (const c of Array.from(node.data))
        got.push([c, family(css.fontFamily), parseFloat(css.fontSize),
                  Number(css.fontWeight) >= 600 ? 1 : 0, css.fontStyle === 'italic' ? 1 : 0,
                  / underline/.test(lines) ? 1 : 0, / line-through/.test(lines) ? 1 : 0,
                  css.color]);
    }
    const text = got.map((g) => g[0]).join(''), wantText = want.chars.map((w) => w[0]).join('');
    if (text !== wantText) {
      problems.push(b + ': text ' + JSON.stringify(text) + ' for ' + JSON.stringify(wantText));
      return;
    }
    got.forEach((g, i) => {
      const w = want.chars[i];
      ++checked;
      for (let k = 1; k < 8; ++k) {
        const same = k === 2 ? Math.abs(g[k] - w[k]) < 0.01 : g[k] === w[k];
        if (!same && problems.length < 20)
          problems.push(b + ':' + i + ' ' + JSON.stringify(w[0]) + ' property ' + k + ' is ' +
                        JSON.stringify(g[k]) + ', not ' + JSON.stringify(w[k]));
      }
    });
  });
  const result = document.createElement('pre');
  result.id = 'result';
  result.textContent = problems.length ? problems.join('\n') : 'checked ' + checked;
  document.body.appendChild(result);
})();
)JS";

// A file that cannot be opened gives an empty string, which render then reports as a page without
// a result.
std::string readWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string unescapeHtml(std::string text) {
  // The ampersand comes last: "&amp;lt;" must become the text "&lt;", and replacing "&amp;" first
  // would turn it into "<". The search resumes one past each replacement, so a restored "&" does
  // not start another match.
  const std::pair<std::string, std::string> references[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}};
  for (const auto& [from, to] : references)
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + 1))
      text.replace(at, from.size(), to);
  return text;
}

// Finds the browser once per test and gives the page, the dumped DOM and the browser's log a
// temporary folder of their own.
class BrowserRender : public ::testing::Test {
 protected:
  void SetUp() override {
    chromium_ = test::findChromium();
    // A skip in SetUp also keeps the test body from running, so render is not called without a
    // browser.
    if (chromium_.empty())
      GTEST_SKIP() << "no chromium on PATH and CORVANE_CHROMIUM unset: the browser test needs "
                      "Debian's chromium (scripts/install-deps --with-office installs it)";
  }

  // The browser's verdict on the page of a document: "checked N" or the differences.
  std::string render(const richtext::StyledText& doc, bool fragment,
                     const richtext::StyledText* expected = nullptr) {
    // The document goes through a real box and is read back from it, so the check covers the box
    // reader as well as the writer.
    headless::HeadlessRichTextBox box;
    box.setStyledText(doc);
    Html5WriteOptions options;
    options.fragment = fragment;
    std::string html = writeHtml5(*readHtml5Document(box), options);
    // A fragment brings no page around it. The doctype keeps the browser out of quirks mode, the
    // charset makes it read the bytes as UTF-8, and the export has to follow <body> directly
    // because the script takes the body's first element as its root.
    if (fragment) html = "<!DOCTYPE html><meta charset=\"utf-8\"><body>" + html;
    // The page shows doc in either case; a different expected document changes just what the
    // script compares it with.
    const std::string script =
        "<script>const expected = " + expectedJson(expected ? *expected : doc) + ";" +
        kCheckScript + "</script>";
    // The script runs as soon as it is parsed, so it has to stand after the content. A full page
    // takes it before its last closing body tag, a wrapped fragment at the end.
    const size_t body = html.rfind("</body>");
    html.insert(body == std::string::npos ? html.size() : body, script);
    const std::string page = folder_.file("page.html");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // page before the browser opens it.
    std::ofstream(page, std::ios::binary) << html;
    const std::string dom = folder_.file("dom.html");
    const int status = test::runChromium(chromium_, folder_.path(), {"--dump-dom"}, page, dom);
    EXPECT_EQ(status, 0) << readWhole(folder_.file("chromium.log"));
    const std::string dumped = readWhole(dom);
    // The dump also holds the script's own source, but that builds the element by calls and does
    // not contain this tag. Document text cannot imitate it either, since "<" is escaped in the
    // JSON.
    const size_t start = dumped.find("<pre id=\"result\">");
    if (start == std::string::npos) return "no result in the page: " + dumped.substr(0, 2000);
    const size_t end = dumped.find("</pre>", start);
    // 17 is the length of the opening tag searched for above. What follows was set through
    // textContent, so the dump has it with character references that must be undone.
    return unescapeHtml(dumped.substr(start + 17, end - start - 17));
  }

  std::string chromium_;
  test::TempFolder folder_{"browser"};
};

TEST_F(BrowserRender, GeneratedDocumentsShowEveryCharacterInItsFormat) {
  const richtext::StyledText docs[] = {bench::generatedDocument(3000), test::randomDocument(3),
                                       test::randomDocument(11, 30)};
  for (const richtext::StyledText& doc : docs) {
    const std::string verdict = render(doc, false);
    // Searching backwards from position 0 can match at the start alone, so this asks whether the
    // verdict begins with "checked ", which the script writes when it found no problem.
    EXPECT_EQ(verdict.rfind("checked ", 0), 0u) << verdict;
  }
}

// The check itself tells a wrong face, size, switch, colour, alignment or text apart.
TEST_F(BrowserRender, TheCheckSeesEveryDifference) {
  const richtext::StyledText doc = test::randomDocument(9, 4);
  std::vector<richtext::StyledText> wrongs;
  // Adds a copy of doc with a single change, made in the first paragraph that has a run, since
  // most changes touch runs[0]. If no paragraph had one, the copy would equal doc and the loop
  // below would report it as an unseen change.
  const auto changed = [&](auto change) {
    richtext::StyledText wrong = doc;
    for (auto& paragraph : wrong.paragraphs)
      if (!paragraph.runs.empty()) {
        change(paragraph);
        break;
      }
    wrongs.push_back(wrong);
  };
  changed([](richtext::StyledParagraph& p) { p.runs[0].format.fontName += "x"; });
  // A quarter point is a third of a pixel, well above the script's tolerance of 0.01.
  changed([](richtext::StyledParagraph& p) { p.runs[0].format.size += 0.25f; });
  changed([](richtext::StyledParagraph& p) { p.runs[0].format.bold = !p.runs[0].format.bold; });
  changed([](richtext::StyledParagraph& p) { p.runs[0].format.underline ^= true; });
  changed([](richtext::StyledParagraph& p) { p.runs[0].format.strikeThru ^= true; });
  // Flips the lowest bit of red, the smallest colour change there is: rgb(0, 0, 0) is then
  // expected as rgb(1, 0, 0).
  changed([](richtext::StyledParagraph& p) { p.runs[0].format.color ^= 1; });
  changed([](richtext::StyledParagraph& p) {
    // Left turns into Center and anything else into Left, so the alignment differs whatever the
    // document had.
    p.format.alignment = p.format.alignment == richtext::Alignment::Left
                             ? richtext::Alignment::Center
                             : richtext::Alignment::Left;
  });
  // Swaps the expected tag between P and LI.
  changed([](richtext::StyledParagraph& p) { p.format.bullet = !p.format.bullet; });
  changed([](richtext::StyledParagraph& p) { p.runs[0].text += U" "; });
  for (size_t i = 0; i < wrongs.size(); ++i) {
    // The page stays right and the expectation is wrong, so a verdict of "checked" would mean the
    // script overlooks that kind of difference.
    const std::string verdict = render(doc, false, &wrongs[i]);
    EXPECT_NE(verdict.rfind("checked ", 0), 0u) << "change " << i << ": " << verdict;
  }
}

TEST_F(BrowserRender, TheFragmentShowsAsThePageDoes) {
  const std::string verdict = render(test::randomDocument(5), true);
  EXPECT_EQ(verdict.rfind("checked ", 0), 0u) << verdict;
}

}  // namespace
}  // namespace corvane
