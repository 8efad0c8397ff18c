/*
 * Carries out control words and control symbols. handleWord hands over the collected text, lets
 * enterDestination take the words that redirect a group, and sends the others on by destination:
 * body words to handleBodyWord, which leaves those it does not know to handleCharacterWord, and
 * table words to handleTableWord. Changes to the group state end when closeGroup pops it, while
 * the tables, the document code page and the default font belong to the reader and outlast the
 * group.
 */
#include <algorithm>

#include "richtext/rtf_reader.h"

namespace corvane::richtext {
namespace {

using K = RtfKeyword;

// A toggle without a number switches on: \b and \b1 give true, \b0 gives false.
bool switchedOn(bool hasParam, int32_t param) {
  return !hasParam || param != 0;
}

// The script class that \af \afs \ab \ai name in the current run: after \rtlch the complex
// one, after \dbch the East Asian one. After \loch and \hich they repeat the plain values.
RtfScriptFormat* associatedFormat(RtfCharState& chars) {
  // Right-to-left is tested first, so it decides when both flags are set. With a null result the
  // caller drops the word.
  if (chars.rightToLeft) return &chars.complex;
  if (chars.doubleByte) return &chars.eastAsian;
  return nullptr;
}

}  // namespace

void RtfReader::handleWord(std::string_view word, bool hasParam, int32_t param) {
  RtfKeywordInfo info = lookupRtfKeyword(word);
  // The \* mark counts for one word, so it is read and cleared before anything can return.
  bool optional = optionalNext_;
  optionalNext_ = false;
  // Text collected so far was written under the old state and must go out before the word changes
  // it: in "abc\b def", abc is emitted while bold is still off.
  flushBytes();
  if (enterDestination(info.keyword, optional)) return;
  if (info.keyword == K::UnicodeSkip) {
    state().unicodeSkip = std::clamp(param, 0, 1000);
    return;
  }
  if (info.keyword == K::UnicodeChar) {
    if (hasParam) handleUnicode(param);
    return;
  }
  switch (state().destination) {
    case RtfDestination::Body:
      handleBodyWord(info, hasParam, param);
      break;
    case RtfDestination::FontTable:
    case RtfDestination::ColorTable:
    case RtfDestination::ListTable:
    case RtfDestination::ListOverrideTable:
      handleTableWord(info.keyword, param);
      break;
    case RtfDestination::ParagraphNumbering:
      if (info.keyword == K::NumberingBullet || info.keyword == K::NumberingBody ||
          info.keyword == K::NumberingLevel) {
        // Kept in the \pn group's own state until closeGroup copies it to the paragraph outside.
        // The last such word in the group decides.
        state().numbering = 1;
      } else if (info.keyword == K::NumberingContinue) {
        state().numbering = 0;
      }
      break;
    case RtfDestination::Skipped:
    case RtfDestination::UnicodeAlternatives:
      break;
  }
}

// Destination words change where the rest of their group goes. A destination marked with \*
// that the reader does not know is skipped whole, as RTF asks.
bool RtfReader::enterDestination(RtfKeyword keyword, bool optional) {
  RtfGroupState& group = state();
  if (group.destination == RtfDestination::Skipped) return true;
  switch (keyword) {
    case K::FontTable:
      group.destination = RtfDestination::FontTable;
      return true;
    case K::ColorTable:
      group.destination = RtfDestination::ColorTable;
      return true;
    case K::ListTable:
      group.destination = RtfDestination::ListTable;
      return true;
    case K::ListOverrideTable:
      group.destination = RtfDestination::ListOverrideTable;
      return true;
    case K::ParagraphNumbering:
      // Only a \pn met in body text can describe a paragraph; anywhere else its group is skipped.
      // The -1 below makes closeGroup leave the outer paragraph alone if no numbering word
      // follows.
      group.destination = group.destination == RtfDestination::Body
                              ? RtfDestination::ParagraphNumbering
                              : RtfDestination::Skipped;
      group.numbering = -1;
      return true;
    case K::UnicodeAlternatives:
      group.outer = group.destination;
      group.destination = RtfDestination::UnicodeAlternatives;
      return true;
    case K::UnicodeText:
      group.destination = group.destination == RtfDestination::UnicodeAlternatives
                              ? group.outer
                              : RtfDestination::Skipped;
      return true;
    case K::SkippedDestination:
      group.destination = RtfDestination::Skipped;
      return true;
    default:
      // Known destinations have returned by now, so after \* any other word, even one like \b,
      // skips the group. Without \* the result is false and handleWord carries on with the word.
      if (optional) group.destination = RtfDestination::Skipped;
      return optional;
  }
}

void RtfReader::handleBodyWord(const RtfKeywordInfo& info, bool hasParam, int32_t param) {
  RtfGroupState& group = state();
  RtfParagraphState& paragraph = group.paragraph;
  switch (info.keyword) {
    case K::Ansi:
      ansiCodePage_ = 1252;
      break;
    case K::Mac:
      ansiCodePage_ = 10000;
      break;
    case K::Pc:
      ansiCodePage_ = 437;
      break;
    case K::Pca:
      ansiCodePage_ = 850;
      break;
    case K::AnsiCodePage:
      // Zero or less keeps the page set by \ansi, \mac, \pc or \pca. codePage reads this value at
      // each call, so its cached font page needs no reset.
      if (param > 0) ansiCodePage_ = param;
      break;
    case K::DefaultFont:
      // followTables compares this with the value last seen, so a change here makes the next
      // lookup forget the old results.
      defaultFont_ = param;
      break;
    case K::ParagraphDefaults:
      // Resets alignment, list, level and \pn numbering together; character formatting is
      // untouched.
      paragraph = RtfParagraphState{};
      break;
    case K::AlignLeft:
    case K::AlignJustify:
      paragraph.alignment = Alignment::Left;
      break;
    case K::AlignCenter:
      paragraph.alignment = Alignment::Center;
      break;
    case K::AlignRight:
      paragraph.alignment = Alignment::Right;
      break;
    case K::ListNumber:
      // 0 takes the paragraph out of its list, since paragraphFormat asks for a label only above
      // 0.
      paragraph.list = param;
      break;
    case K::ListLevelNumber:
      paragraph.level = param;
      break;
    case K::Paragraph:
    case K::Line:
    case K::Row:
    case K::Section:
      // The paragraph takes the state as it is now, so an alignment word after the text but before
      // \par still counts.
      endParagraph();
      break;
    case K::Tab:
    case K::Cell:
      // Tables become tabbed lines: "a\cell b\cell\row" gives a, tab, b, tab and a paragraph end.
      emit(U'\t');
      break;
    case K::Character:
      emit(info.character);
      break;
    default:
      handleCharacterWord(info.keyword, switchedOn(hasParam, param), hasParam, param);
  }
}

void RtfReader::handleCharacterWord(RtfKeyword keyword, bool on, bool hasParam, int32_t param) {
  RtfCharState& chars = state().chars;
  RtfScriptFormat* associated = associatedFormat(chars);
  switch (keyword) {
    case K::Plain:
      // This also clears hidden, the direction and double-byte flags and both script formats, and
      // returns to the \deff font at 24 half-points.
      chars = RtfCharState{};
      break;
    case K::Bold:
      chars.bold = on;
      break;
    case K::Italic:
      chars.italic = on;
      break;
    case K::Underline:
      chars.underline = on;
      break;
    case K::UnderlineNone:
      chars.underline = false;
      break;
    case K::Strike:
      chars.strike = on;
      break;
    case K::Protect:
      chars.protect = on;
      break;
    case K::Hidden:
      chars.hidden = on;
      break;
    case K::Font:
      if (hasParam) chars.font = param;
      break;
    case K::FontSize:
      if (param > 0) chars.halfPoints = param;
      break;
    case K::Color:
      chars.color = param;
      break;
    case K::AssocFont:
      if (associated && hasParam) associated->font = param;
      break;
    case K::AssocFontSize:
      if (associated && param > 0) associated->halfPoints = param;
      break;
    case K::AssocBold:
      if (associated) associated->bold = on;
      break;
    case K::AssocItalic:
      if (associated) associated->italic = on;
      break;
    case K::RightToLeft:
      // The flag steers the associated words that follow: \rtlch\af5\ltrch\f0 puts 5 in the
      // complex format and 0 in the plain one. It also affects which font codePage uses for text
      // bytes.
      chars.rightToLeft = true;
      break;
    case K::LeftToRight:
      chars.rightToLeft = false;
      break;
    case K::DoubleByte:
      chars.doubleByte = true;
      break;
    case K::LowAnsi:
    case K::HighAnsi:
      chars.doubleByte = false;
      break;
    default:
      break;
  }
}

void RtfReader::handleTableWord(RtfKeyword keyword, int32_t param) {
  switch (keyword) {
    case K::Font:
      // All four table destinations share this method, so words with a meaning in just one table,
      // or a different one in two, check the destination.
      if (state().destination == RtfDestination::FontTable) fonts_.beginEntry(param);
      break;
    case K::Charset:
      fonts_.setCharset(param);
      break;
    case K::CodePage:
      fonts_.setCodePage(param);
      break;
    case K::Red:
      colors_.setComponent('r', param);
      break;
    case K::Green:
      colors_.setComponent('g', param);
      break;
    case K::Blue:
      colors_.setComponent('b', param);
      break;
    case K::List:
      lists_.beginList();
      break;
    case K::ListLevel:
      lists_.beginLevel();
      break;
    case K::LevelFormat:
      lists_.setLevelFormat(param);
      break;
    case K::ListOverride:
      lists_.beginOverride();
      break;
    case K::ListId:
      // In the list table \listid names the list being defined; in the override table it refers to
      // one.
      if (state().destination == RtfDestination::ListTable) {
        lists_.setListId(param);
      } else if (state().destination == RtfDestination::ListOverrideTable) {
        lists_.setOverrideListId(param);
      }
      break;
    case K::ListNumber:
      if (state().destination == RtfDestination::ListOverrideTable) {
        lists_.setOverrideNumber(param);
      }
      break;
    default:
      break;
  }
}

void RtfReader::handleSymbol(char symbol) {
  // Returns without a flush, as the mark only affects the next word.
  if (symbol == '*') {
    optionalNext_ = true;
    return;
  }
  switch (symbol) {
    case '\\':
    case '{':
    case '}':
      // An escaped brace or backslash is a text byte and must not cause a flush here: in code page
      // 932 the backslash, 0x5C, can be the second byte of a character begun by \'83.
      handleByte(static_cast<unsigned char>(symbol));
      return;
    default:
      break;
  }
  // Earlier text must go out before the character emitted below, or the two would change places.
  flushBytes();
  if (state().destination != RtfDestination::Body) return;
  switch (symbol) {
    case '~':
      emit(0x00A0);
      break;
    case '_':
      emit(0x2011);
      break;
    case '\r':
    case '\n':
      endParagraph();
      break;  // an escaped line break is an old way to write \par
    default:
      break;  // \- \: \| and unknown symbols stand for nothing
  }
}

}  // namespace corvane::richtext
