// The browser's default style sheet and the style attribute, for the elements the import knows.
#include "html5import/element_style.h"

#include <algorithm>
#include <string>

#include "html5import/css_values.h"

namespace corvane::html5 {
namespace {

// Works out one element's style from its parent's finished style and from its own tag and
// attributes. styleOf copies what is inherited, then lets the tag's defaults, the presentational
// attributes and the style attribute write to the same ElementStyle in that order, so a later step
// can override an earlier one. A value that cannot be read leaves the result of the earlier steps
// in place. Underline and strike-through go another way: they gather in a separate value and are
// joined with the parent's at the end. Nothing is kept between calls, so a parent must be styled
// before its children.
constexpr float kMostPoints = 1638;  // the box's range of sizes
constexpr float kLeastPoints = 1;
constexpr int32_t kLinkColor = 0xEE0000;  // #0000ee as 0x00BBGGRR
// The codes ElementStyle::alignment carries: centre is 2 and right is 1, so they do not run from
// left to right.
constexpr int32_t kAlignLeft = 0, kAlignRight = 1, kAlignCenter = 2;

// Holds only what the element itself names. False here does not switch off a line the parent
// already draws, since styleOf joins the two with "or".
struct Decorations {
  bool underline = false;
  bool strikeThru = false;
};

// The values of the attributes the import reads, found in one pass over the element's
// attributes (the first of a name counts, as gumbo_get_attribute finds it).
struct Attributes {
  // Null means the attribute is absent; one written without a value has an empty string. The
  // pointers lead into gumbo's tree and are valid only as long as that tree is.
  const char* hidden = nullptr;
  const char* align = nullptr;
  const char* style = nullptr;
  const char* href = nullptr;
  const char* face = nullptr;
  const char* size = nullptr;
  const char* color = nullptr;
};

Attributes attributesOf(const GumboElement& element) {
  Attributes found;
  const GumboVector& attributes = element.attributes;
  for (unsigned i = 0; i < attributes.length; ++i) {
    const auto* a = static_cast<const GumboAttribute*>(attributes.data[i]);
    const std::string_view name = a->name;
    const char** slot = nullptr;
    if (equalsIgnoringCase(name, "style"))
      slot = &found.style;
    else if (equalsIgnoringCase(name, "align"))
      slot = &found.align;
    else if (equalsIgnoringCase(name, "hidden"))
      slot = &found.hidden;
    else if (equalsIgnoringCase(name, "href"))
      slot = &found.href;
    else if (equalsIgnoringCase(name, "face"))
      slot = &found.face;
    else if (equalsIgnoringCase(name, "size"))
      slot = &found.size;
    else if (equalsIgnoringCase(name, "color"))
      slot = &found.color;
    // A slot filled with an empty value is no longer null, so even then a second attribute of the
    // same name does not replace it.
    if (slot && !*slot) *slot = a->value;
  }
  return found;
}

std::optional<int32_t> alignmentOf(std::string_view value) {
  const auto is = [value](std::string_view word) { return equalsIgnoringCase(value, word); };
  if (is("center") || is("-webkit-center") || is("middle")) return kAlignCenter;
  if (is("right") || is("end") || is("-webkit-right")) return kAlignRight;
  // There is no code for justified text, so it becomes left. A word not listed here gives nothing,
  // and the caller then keeps the alignment it had.
  if (is("left") || is("start") || is("justify") || is("-webkit-left")) return kAlignLeft;
  return std::nullopt;
}

// <font size>: 1 to 7, or relative to 3 with a sign; the sizes in pixels browsers use.
std::optional<float> legacyFontSize(std::string_view value) {
  // Indexed by step - 1, so the base step 3 is 16 px, which is 12 points.
  static constexpr float kPixels[] = {10, 13, 16, 18, 24, 32, 48};
  size_t i = 0;
  while (i < value.size() && (value[i] == ' ' || value[i] == '\t')) ++i;
  int sign = 0;
  if (i < value.size() && (value[i] == '+' || value[i] == '-')) sign = value[i++] == '+' ? 1 : -1;
  int number = 0;
  const size_t digits = i;
  // Stopping once the number reaches 100 keeps it at 999 or less, so a long row of digits cannot
  // overflow; the clamp below turns such a number into 7 or, after a minus, 1.
  while (i < value.size() && value[i] >= '0' && value[i] <= '9' && number < 100)
    number = number * 10 + (value[i++] - '0');
  // No digit at all, as in "+" or "big", gives nothing. Text after the digits is ignored, so "4px"
  // reads as 4.
  if (i == digits) return std::nullopt;
  // "+2" gives 3 + 2 = 5, so 24 px or 18 points; "-5" gives 3 - 5 = -2, clamped to 1, so 10 px or
  // 7.5 points.
  const int step = std::clamp(sign == 0 ? number : 3 + sign * number, 1, 7);
  return kPixels[step - 1] * 0.75f;
}

// Sizes set in this file pass through here, which keeps them in the box's range and makes each
// caller decide whether the result still counts as a keyword size.
void setSize(ElementStyle& style, float points, bool keyword) {
  style.format.size = std::clamp(points, kLeastPoints, kMostPoints);
  style.keywordSize = keyword;
}

// The browser's monospace face, at 13 px where the size is still the default 16 px one; once,
// so that monospace elements inside one another keep that size.
void monospace(ElementStyle& style) {
  style.format.fontName = "Courier New";
  // 12 points become 12 * 13 / 16 = 9.75. The cleared flag is inherited, so a code element inside
  // a pre element stays at 9.75 and is not scaled again.
  if (style.keywordSize) setSize(style, style.format.size * 13 / 16, false);
}

void heading(ElementStyle& style, float factor) {
  style.format.bold = true;
  // The factor applies to the inherited size: at 12 points an h1 gets 24 and an h3 14.04. Clearing
  // the flag keeps monospace text inside a heading at the heading's size.
  setSize(style, style.format.size * factor, false);
  style.block = true;
}

// The default style sheet's rules for a tag; `own` gets the decorations the element itself
// draws.
void applyTag(const GumboElement& element, const Attributes& attributes, ElementStyle& style,
              Decorations& own) {
  switch (element.tag) {
    case GUMBO_TAG_B:
    case GUMBO_TAG_STRONG:
      style.format.bold = true;
      break;
    case GUMBO_TAG_I:
    case GUMBO_TAG_EM:
    case GUMBO_TAG_CITE:
    case GUMBO_TAG_VAR:
    case GUMBO_TAG_DFN:
      style.format.italic = true;
      break;
    case GUMBO_TAG_ADDRESS:
      style.format.italic = true;
      style.block = true;
      break;
    case GUMBO_TAG_U:
    case GUMBO_TAG_INS:
      own.underline = true;
      break;
    case GUMBO_TAG_S:
    case GUMBO_TAG_STRIKE:
    case GUMBO_TAG_DEL:
      own.strikeThru = true;
      break;
    case GUMBO_TAG_A:
      // An anchor without href is only a target and looks like the text around it. The colour set
      // here can still be replaced by the style attribute, which is applied later.
      if (attributes.href) {
        own.underline = true;
        style.format.color = kLinkColor;
      }
      break;
    case GUMBO_TAG_H1:
      heading(style, 2);
      break;
    case GUMBO_TAG_H2:
      heading(style, 1.5f);
      break;
    case GUMBO_TAG_H3:
      heading(style, 1.17f);
      break;
    case GUMBO_TAG_H4:
      heading(style, 1);
      break;
    case GUMBO_TAG_H5:
      heading(style, 0.83f);
      break;
    case GUMBO_TAG_H6:
      heading(style, 0.67f);
      break;
    case GUMBO_TAG_PRE:
    case GUMBO_TAG_LISTING:
    case GUMBO_TAG_XMP:
    case GUMBO_TAG_PLAINTEXT:
      monospace(style);
      style.whiteSpace = WhiteSpace::kPreserve;
      style.block = true;
      break;
    case GUMBO_TAG_CODE:
    case GUMBO_TAG_KBD:
    case GUMBO_TAG_SAMP:
    case GUMBO_TAG_TT:
      monospace(style);
      break;
    case GUMBO_TAG_SMALL:
    case GUMBO_TAG_SUB:
    case GUMBO_TAG_SUP:
      // Subscript and superscript only get smaller here, 12 points becoming 10; no raised or
      // lowered position is recorded.
      setSize(style, style.format.size / 1.2f, false);
      break;
    case GUMBO_TAG_BIG:
      setSize(style, style.format.size * 1.2f, false);
      break;
    case GUMBO_TAG_CENTER:
      style.alignment = kAlignCenter;
      style.block = true;
      break;
    case GUMBO_TAG_TH:
      style.format.bold = true;
      style.alignment = kAlignCenter;
      style.cell = true;
      break;
    case GUMBO_TAG_TD:
      style.cell = true;
      break;
    case GUMBO_TAG_CAPTION:
      style.alignment = kAlignCenter;
      style.block = true;
      break;
    case GUMBO_TAG_LI:
      style.block = true;
      style.listItem = true;
      break;
    case GUMBO_TAG_BR:
      style.lineBreak = true;
      break;
    case GUMBO_TAG_TEXTAREA:
      style.whiteSpace = WhiteSpace::kPreserve;
      monospace(style);
      break;
    case GUMBO_TAG_ARTICLE:
    case GUMBO_TAG_ASIDE:
    case GUMBO_TAG_BLOCKQUOTE:
    case GUMBO_TAG_BODY:
    case GUMBO_TAG_DD:
    case GUMBO_TAG_DETAILS:
    case GUMBO_TAG_DIR:
    case GUMBO_TAG_DIV:
    case GUMBO_TAG_DL:
    case GUMBO_TAG_DT:
    case GUMBO_TAG_FIELDSET:
    case GUMBO_TAG_FIGCAPTION:
    case GUMBO_TAG_FIGURE:
    case GUMBO_TAG_FOOTER:
    case GUMBO_TAG_FORM:
    case GUMBO_TAG_HEADER:
    case GUMBO_TAG_HGROUP:
    case GUMBO_TAG_HR:
    case GUMBO_TAG_HTML:
    case GUMBO_TAG_LEGEND:
    case GUMBO_TAG_MAIN:
    case GUMBO_TAG_MENU:
    case GUMBO_TAG_NAV:
    case GUMBO_TAG_OL:
    case GUMBO_TAG_P:
    case GUMBO_TAG_SECTION:
    case GUMBO_TAG_SUMMARY:
    case GUMBO_TAG_TABLE:
    case GUMBO_TAG_TR:
    case GUMBO_TAG_UL:
    case GUMBO_TAG_FRAMESET:
      style.block = true;
      break;
    // What a browser does not show: the head, scripts, styles, templates, the fallback content
    // of embedded media and the controls that show no text of their own.
    case GUMBO_TAG_HEAD:
    case GUMBO_TAG_SCRIPT:
    case GUMBO_TAG_STYLE:
    case GUMBO_TAG_TEMPLATE:
    case GUMBO_TAG_NOSCRIPT:
    case GUMBO_TAG_TITLE:
    case GUMBO_TAG_IFRAME:
    case GUMBO_TAG_NOEMBED:
    case GUMBO_TAG_NOFRAMES:
    case GUMBO_TAG_AUDIO:
    case GUMBO_TAG_VIDEO:
    case GUMBO_TAG_CANVAS:
    case GUMBO_TAG_DATALIST:
    case GUMBO_TAG_SELECT:
    case GUMBO_TAG_MAP:
    case GUMBO_TAG_OBJECT:
    case GUMBO_TAG_EMBED:
    case GUMBO_TAG_IMG:
    case GUMBO_TAG_INPUT:
    case GUMBO_TAG_META:
    case GUMBO_TAG_LINK:
    case GUMBO_TAG_BASE:
      // Only marks the element. The later steps still run on it, and none of them sets the flag
      // back to false.
      style.hidden = true;
      break;
    default:
      break;  // unknown elements show their text in the inherited style
  }
}

void applyAttributes(const GumboElement& element, const Attributes& attributes,
                     ElementStyle& style) {
  // Presence alone counts: the value is not looked at, so hidden="false" hides the element too.
  if (attributes.hidden) style.hidden = true;
  // Relies on applyTag having set the block flag already. On an inline element such as a span,
  // align has no effect.
  if (attributes.align && style.block) {
    if (const auto alignment = alignmentOf(attributes.align)) style.alignment = *alignment;
  }
  if (element.tag != GUMBO_TAG_FONT) return;
  if (attributes.face) {
    if (auto family = parseFontFamily(attributes.face)) style.format.fontName = std::move(*family);
  }
  if (attributes.size) {
    // An explicit size ends the keyword state, so a code element inside a font element of size 3
    // stays at 12 points and does not shrink to 9.75.
    if (const auto points = legacyFontSize(attributes.size)) setSize(style, *points, false);
  }
  if (attributes.color) {
    if (const auto value = parseLegacyColor(attributes.color)) style.format.color = *value;
  }
}

// The decorations a text-decoration value names ("none" names none).
std::optional<Decorations> decorationsOf(std::string_view value) {
  Decorations d;
  bool known = false;
  if (containsIgnoringCase(value, "underline")) d.underline = known = true;
  if (containsIgnoringCase(value, "line-through")) d.strikeThru = known = true;
  // "none" and "overline" are understood but draw neither line, so they return an empty set that
  // replaces what the tag gave: a u element with "none" loses its own underline. An unknown value
  // such as "inherit" returns nothing and leaves the tag's line alone.
  if (containsIgnoringCase(value, "none") || containsIgnoringCase(value, "overline")) known = true;
  if (!known) return std::nullopt;
  return d;
}

// A word such as "9.75pt", which is never a weight: it starts with something other than a letter,
// as no weight keyword does, and ends in a letter, as no number does.
bool numberWithUnit(std::string_view word) {
  const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  // "12pt" is a number with a unit; "bold" fails on its first character and "700" on its last, so
  // both go on to the weight parser. The empty check must come first, as front() and back() need a
  // character.
  return !word.empty() && !isLetter(word.front()) && isLetter(word.back());
}

// The font shorthand: [style] [weight] size[/line-height] family.
void applyFontShorthand(std::string_view value, ElementStyle& style, const ElementStyle& parent) {
  // Takes one word per turn until the size is found. For "italic bold 14px Georgia" the first two
  // words set their flags, 14px gives 10.5 points, and the rest of the value is the family.
  size_t i = 0;
  while (i < value.size()) {
    while (i < value.size() && value[i] == ' ') ++i;
    size_t end = value.find(' ', i);
    if (end == std::string_view::npos) end = value.size();
    std::string_view word = value.substr(i, end - i);
    if (equalsIgnoringCase(word, "italic") || equalsIgnoringCase(word, "oblique")) {
      style.format.italic = true;
    } else if (const auto bold = numberWithUnit(word) ? std::nullopt : parseFontWeight(word)) {
      style.format.bold = *bold;
    } else if (!equalsIgnoringCase(word, "normal") && !equalsIgnoringCase(word, "small-caps")) {
      // Cuts off a line height: "14px/1.5" leaves "14px". Without a slash, find gives npos and
      // substr keeps the whole word.
      const std::string_view size = word.substr(0, word.find('/'));
      const auto points = parseFontSize(size, parent.format.size);
      if (!points) return;  // a system font or something else the import does not read
      setSize(style, *points, false);
      // The family takes all that follows the size, not just the next word, because family names
      // may contain spaces.
      if (auto family = parseFontFamily(value.substr(end)))
        style.format.fontName = std::move(*family);
      return;
    }
    i = end;
  }
}

// One declaration of a style attribute; `p` is the property in lower case.
void applyDeclaration(std::string_view p, std::string_view value, ElementStyle& style,
                      const ElementStyle& parent, Decorations& own) {
  const auto is = [value](std::string_view word) { return equalsIgnoringCase(value, word); };
  if (p == "font-weight") {
    if (const auto bold = parseFontWeight(value)) style.format.bold = *bold;
  } else if (p == "font-style") {
    // Matched by its start because oblique may be followed by an angle, as in "oblique 10deg".
    if (is("italic") || startsWithIgnoringCase(value, "oblique")) style.format.italic = true;
    if (is("normal")) style.format.italic = false;
  } else if (p == "text-decoration" || p == "text-decoration-line") {
    // Replaces the set instead of adding to it, so the last declaration that can be read wins over
    // the tag and over earlier declarations.
    if (const auto decorations = decorationsOf(value)) own = *decorations;
  } else if (p == "font-family") {
    if (auto family = parseFontFamily(value)) style.format.fontName = std::move(*family);
  } else if (p == "font-size") {
    // Relative sizes go against the parent, not against the size the tag just set: an h1 with
    // "2em" under a 12-point parent gets 24 points, not 48.
    if (const auto points = parseFontSize(value, parent.format.size)) {
      // A value without digits is a size keyword such as "medium", which lets monospace elements
      // inside still take their smaller size. "smaller" and "larger" have no digits either but
      // depend on the parent's size, so they do not count.
      const bool keyword = value.find_first_of("0123456789") == std::string_view::npos &&
                           !is("smaller") && !is("larger");
      setSize(style, *points, keyword);
    }
  } else if (p == "font") {
    applyFontShorthand(value, style, parent);
  } else if (p == "color") {
    if (const auto color = parseCssColor(value)) style.format.color = *color;
  } else if (p == "text-align") {
    if (const auto alignment = alignmentOf(value)) style.alignment = *alignment;
  } else if (p == "white-space") {
    // Only the treatment of white space is kept, not whether lines wrap, so "nowrap" equals
    // "normal" here and "pre-wrap" equals "pre". Other values leave the inherited mode.
    if (is("normal") || is("nowrap")) style.whiteSpace = WhiteSpace::kCollapse;
    if (is("pre") || is("pre-wrap") || is("break-spaces")) style.whiteSpace = WhiteSpace::kPreserve;
    if (is("pre-line")) style.whiteSpace = WhiteSpace::kPreserveLines;
  } else if (p == "display") {
    if (is("none")) style.hidden = true;
    if (is("block") || is("list-item") || is("flex") || is("grid") || is("table"))
      style.block = true;
    if (is("inline") || is("inline-block") || is("inline-flex") || is("contents"))
      style.block = false;
    // Must follow the two tests above, which settle the block flag: a list item set to "inline" is
    // no longer a block and so loses its bullet.
    if (!is("list-item")) style.listItem = style.listItem && style.block;
  }
}

void applyStyleAttribute(std::string_view css, ElementStyle& style, const ElementStyle& parent,
                         Decorations& own) {
  // No property the import reads is longer than this: a longer one is skipped unread.
  constexpr size_t kLongestProperty = 32;
  char lowered[kLongestProperty];
  DeclarationScanner scanner(css);
  std::string_view property, value;
  while (scanner.next(property, value)) {
    // Also guards the buffer: a name of exactly 32 characters still fits, a longer one would be
    // written past its end.
    if (property.size() > kLongestProperty) continue;
    for (size_t i = 0; i < property.size(); ++i) {
      const char c = property[i];
      lowered[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    // The name passed on is a view of the buffer, which the next declaration overwrites, so
    // applyDeclaration must not keep it. Declarations apply in written order: "color: red; color:
    // blue" ends blue.
    applyDeclaration(std::string_view(lowered, property.size()), value, style, parent, own);
  }
}

}  // namespace

ElementStyle styleOf(const GumboElement& element, const ElementStyle& parent) {
  ElementStyle style;
  // Only these four fields are inherited. The others keep the defaults of a new ElementStyle, so a
  // child does not start out as a block, cell or list item because its parent is one.
  style.format = parent.format;
  style.alignment = parent.alignment;
  style.whiteSpace = parent.whiteSpace;
  style.keywordSize = parent.keywordSize;
  // Decorations are drawn by the element that names them across its content: a child cannot
  // take its parent's away, only add its own.
  Decorations own;
  const Attributes attributes = attributesOf(element);
  // Has to run first: the align attribute depends on the block flag set here, and attributes and
  // declarations are meant to override the tag's defaults.
  applyTag(element, attributes, style, own);
  applyAttributes(element, attributes, style);
  if (attributes.style) applyStyleAttribute(attributes.style, style, parent, own);
  style.format.underline = parent.format.underline || own.underline;
  style.format.strikeThru = parent.format.strikeThru || own.strikeThru;
  return style;
}

}  // namespace corvane::html5
