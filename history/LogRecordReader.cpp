// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/LogRecordReader.h"

#include "history/ZoneTime.h"

#include <array>
#include <vector>

namespace lm {

namespace {

// Turns the lines of a session log into records, one result for each call of next(). That method
// skips blank lines, picks the layout from the shape of the line and hands the text to
// readThreeLineHeader() and readThreeLineFigures(), to readOneLineText() or to readData(). These
// move a Cursor along the line and fill the fields, giving false at the first part that does not
// fit. A record that fits is still refused when inRange() finds an impossible date or time. The
// digits layout has no marks between its durations, so cutDurations() searches for their widths by
// recursion.
constexpr std::string_view kIndent = "        ";
constexpr std::size_t kRuleLength = 66;
constexpr std::string_view kThreeLineSession = "Session Log";
constexpr std::string_view kThreeLineReset = "Timers Reset";
constexpr std::string_view kOneLineSession = "SESSION";
constexpr std::string_view kOneLineReset = "RESET";
constexpr std::string_view kPrimeOff = " N/A";
// With any of these seven low bits set in the items, readOneLineText() and readData() require a
// calls field; with none set they read no calls.
constexpr std::uint16_t kAnyCountedItem = 0x7F;
constexpr std::size_t kCallsWidth = 5;
constexpr int kLongestHours = 59652;  // the most a 32-bit counter of tenths holds
constexpr int kPivotYear = 92;        // the program's day numbers start in 1992
constexpr int kFirstYear = 1970;
constexpr int kLastYear = 9999;
constexpr std::size_t kMostSeparatorBytes = 4;

// A plain comparison works for negative char values too, for which std::isdigit is undefined.
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view trimmedRight(std::string_view text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// A position in a line, moved on by each part that is read.
class Cursor {
public:
    explicit Cursor(std::string_view text) : text_(text) {}

    std::string_view rest() const { return text_.substr(at_); }
    bool atEnd() const { return at_ >= text_.size(); }
    bool peekIs(char c) const { return !atEnd() && text_[at_] == c; }
    bool peekDigit() const { return !atEnd() && isDigit(text_[at_]); }

    // Moves on only when the whole word matches, so a caller can try one word after another from
    // the same place. A word longer than the rest of the line does not match.
    bool literal(std::string_view word) {
        if (rest().substr(0, word.size()) != word) return false;
        at_ += word.size();
        return true;
    }

    // Between minCount and maxCount digits, as many as there are.
    std::optional<int> digits(std::size_t minCount, std::size_t maxCount) {
        std::size_t count = 0;
        int value = 0;
        // Stops at maxCount even where more digits follow: digits(2, 2) on "1403" takes 14 and
        // leaves "03". Callers ask for six digits at most, which keeps value within an int.
        while (count < maxCount && at_ + count < text_.size() && isDigit(text_[at_ + count])) {
            value = value * 10 + (text_[at_ + count] - '0');
            ++count;
        }
        // Too few digits leave the position where it was.
        if (count < minCount) return std::nullopt;
        at_ += count;
        return value;
    }

    std::size_t lastWidth(std::size_t before) const { return at_ - before; }
    std::size_t position() const { return at_; }
    void moveTo(std::size_t position) { at_ = position; }

    void skipSpaces() {
        while (peekIs(' ')) ++at_;
    }

    // The separator of a date: the bytes up to the next digit, neither a colon nor a blank
    // at the end of the field.
    std::optional<std::string_view> separator() {
        std::size_t length = 0;
        while (at_ + length < text_.size() && !isDigit(text_[at_ + length]) && length <= kMostSeparatorBytes) ++length;
        // The scan goes at most one byte past the limit, so a length of 5 stands for "too long".
        if (length == 0 || length > kMostSeparatorBytes) return std::nullopt;
        const std::string_view found = text_.substr(at_, length);
        // This tells a time from a date: in "14:03:22" the text after 14 is a colon, so readDate()
        // gives up and readThreeLineHeader() goes on to try a time.
        if (found.find(':') != std::string_view::npos) return std::nullopt;
        at_ += length;
        return found;
    }

private:
    std::string_view text_;
    std::size_t at_ = 0;
};

int fullYear(int year, std::size_t width) {
    // Only a width of two takes the pivot: "97" becomes 1997, while "0097" stays 97 and fails
    // validDate() later.
    if (width == 2) return year >= kPivotYear ? 1900 + year : 2000 + year;
    return year;
}

// Three fields in the settings' order; fixedWidth: two digits each, as the one-line layouts write them.
std::optional<LogDate> readDate(Cursor& in, DateOrder order, bool fixedWidth) {
    const std::size_t start = in.position();
    std::array<int, 3> fields{};
    std::array<std::size_t, 3> widths{};
    std::string_view firstSeparator;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            const std::optional<std::string_view> sep = in.separator();
            // Both separators must be the same bytes, so "05/07-97" is refused.
            if (!sep || (i == 2 && *sep != firstSeparator)) return std::nullopt;
            firstSeparator = *sep;
        }
        const std::size_t before = in.position();
        const std::optional<int> value = fixedWidth ? in.digits(2, 2) : in.digits(1, 4);
        if (!value) {
            in.moveTo(start);
            return std::nullopt;
        }
        fields[i] = *value;
        widths[i] = in.lastWidth(before);
    }
    // The order decides which field is which: "05/07/97" is 7 May 1997 as MonthDayYear and 5 July
    // 1997 as DayMonthYear.
    const std::size_t yearAt = order == DateOrder::YearMonthDay ? 0 : 2;
    const std::size_t monthAt = order == DateOrder::DayMonthYear ? 1 : (order == DateOrder::YearMonthDay ? 1 : 0);
    const std::size_t dayAt = order == DateOrder::DayMonthYear ? 0 : (order == DateOrder::YearMonthDay ? 2 : 1);
    // digits(1, 4) takes each field at one to four digits, so the widths are checked once the
    // roles are known: "5/7/1997" passes, a three-digit year or month does not.
    if (widths[yearAt] != 2 && widths[yearAt] != 4) return std::nullopt;
    if (widths[monthAt] > 2 || widths[dayAt] > 2) return std::nullopt;
    return LogDate{fullYear(fields[yearAt], widths[yearAt]), fields[monthAt], fields[dayAt]};
}

// Six digits of a date in the data layout.
std::optional<LogDate> readDigitDate(Cursor& in, DateOrder order) {
    std::array<int, 3> fields{};
    for (int& field : fields) {
        const std::optional<int> value = in.digits(2, 2);
        if (!value) return std::nullopt;
        field = *value;
    }
    switch (order) {
    case DateOrder::YearMonthDay: return LogDate{fullYear(fields[0], 2), fields[1], fields[2]};
    case DateOrder::DayMonthYear: return LogDate{fullYear(fields[2], 2), fields[1], fields[0]};
    case DateOrder::MonthDayYear: break;
    }
    return LogDate{fullYear(fields[2], 2), fields[0], fields[1]};
}

// Reads "14:03:22", or "140322" without colons. The range is left to validTime(), so "99:99:99" is
// read here and refused at the end of next().
std::optional<LogTime> readTime(Cursor& in, bool withColons) {
    const std::optional<int> h = in.digits(2, 2);
    if (!h || (withColons && !in.literal(":"))) return std::nullopt;
    const std::optional<int> m = in.digits(2, 2);
    if (!m || (withColons && !in.literal(":"))) return std::nullopt;
    const std::optional<int> s = in.digits(2, 2);
    if (!s) return std::nullopt;
    return LogTime{*h, *m, *s};
}

// The month is checked before daysInMonth() is called, so that function gets months 1 to 12 only.
bool validDate(const LogDate& d) {
    return d.year >= kFirstYear && d.year <= kLastYear && d.month >= 1 && d.month <= 12 && d.day >= 1 &&
           d.day <= daysInMonth(d.year, d.month);
}

bool validTime(const LogTime& t) { return t.hour <= 23 && t.minute <= 59 && t.second <= 59; }

std::optional<Tenths> durationOf(bool negative, int hours, int minutes, int seconds) {
    if (hours > kLongestHours || minutes > 59 || seconds > 59) return std::nullopt;
    const Tenths value = ((hours * 60 + minutes) * 60 + seconds) * kTenthsPerSecond;
    return negative ? -value : value;
}

// A duration as the text layouts write it: " 05:03:07", "123:45:06", "- 00:00:03".
std::optional<Tenths> readDuration(Cursor& in) {
    // The sign stands before the padding, so blanks are skipped after it: "- 00:00:03" is minus
    // three seconds.
    const bool negative = in.literal("-");
    in.skipSpaces();
    const std::optional<int> h = in.digits(2, 5);
    if (!h || !in.literal(":")) return std::nullopt;
    const std::optional<int> m = in.digits(2, 2);
    if (!m || !in.literal(":")) return std::nullopt;
    const std::optional<int> s = in.digits(2, 2);
    if (!s) return std::nullopt;
    return durationOf(negative, *h, *m, *s);
}

// A number as %d writes it: no leading zero but in 0 itself.
std::optional<std::int32_t> readCalls(Cursor& in) {
    const bool negative = in.literal("-");
    const std::size_t before = in.position();
    const std::optional<int> value = in.digits(1, 6);
    // Comparing the printed length with the digits read refuses leading zeros: "012" gives 12, two
    // digits long where three were read. The sign is not counted, as before is taken after it.
    if (!value || (*value != 0 ? std::to_string(*value).size() : 1) != in.lastWidth(before)) return std::nullopt;
    return negative ? -*value : *value;
}

bool isRule(std::string_view line) {
    // The length must be exactly 8 + 66 = 74. The line comes here untrimmed, so a blank after the
    // dashes makes it no rule.
    return line.size() == kIndent.size() + kRuleLength && line.substr(0, kIndent.size()) == kIndent &&
           line.find_first_not_of('-', kIndent.size()) == std::string_view::npos;
}

bool isThreeLineHeader(std::string_view line) {
    // The indent is tested first; on a shorter line substr(kIndent.size()) would throw. The
    // readers of indented lines rely on the same test having been made.
    return line.substr(0, kIndent.size()) == kIndent && (line.substr(kIndent.size()).starts_with(kThreeLineSession) ||
                                                         line.substr(kIndent.size()).starts_with(kThreeLineReset));
}

bool isOneLineText(std::string_view line) {
    if (!line.starts_with(kIndent)) return false;
    const std::string_view rest = line.substr(kIndent.size());
    for (const std::string_view label : {kOneLineSession, kOneLineReset}) {
        // The label must end the line or be followed by a blank, so "SESSIONS" is no record.
        if (rest.starts_with(label) && (rest.size() == label.size() || rest[label.size()] == ' ')) return true;
    }
    return false;
}

// "Session Log 05/07/97 14:03:22 Call #12 Office"
bool readThreeLineHeader(std::string_view line, DateOrder order, LogRecordFields& f) {
    Cursor in(trimmedRight(line.substr(kIndent.size())));
    f.kind = in.literal(kThreeLineSession) ? LogRecordKind::Session : LogRecordKind::Reset;
    if (f.kind == LogRecordKind::Reset && !in.literal(kThreeLineReset)) return false;
    if (in.atEnd()) return true;
    const std::size_t afterLabel = in.position();
    if (in.literal(" ") && in.peekDigit()) {
        // The date is optional. It counts only if the line ends or a blank follows; otherwise the
        // cursor goes back and the same text is tried as a time.
        if (const std::optional<LogDate> date = readDate(in, order, false); date && (in.atEnd() || in.peekIs(' '))) {
            f.date = date;
        } else {
            in.moveTo(afterLabel);
        }
    } else {
        in.moveTo(afterLabel);
    }
    if (const std::size_t before = in.position(); in.literal(" ") && in.peekDigit()) {
        f.time = readTime(in, true);
        // Digits that are neither date nor time make the record unreadable. With MonthDayYear,
        // "1997/05/07" fails as a date because its month is four digits wide, and then as a time
        // because no colon follows "19".
        if (!f.time) return false;
    } else {
        in.moveTo(before);
    }
    if (in.literal(" Call #")) {
        f.calls = readCalls(in);
        if (!f.calls) return false;
        if (in.literal(" ")) f.title = in.rest();
    }
    // Without a title nothing may be left over.
    return in.atEnd() || !f.title.empty();
}

// "Sess: 00:15:07   Total: 12:34:56   Prime: 03:00:00   Day: 01:00:00"
bool readThreeLineFigures(std::string_view line, LogRecordFields& f) {
    Cursor in(trimmedRight(line.substr(kIndent.size())));
    // A missing label leaves its item empty, but a label that is there must have a valid duration.
    // The labels are tried in this order only.
    if (in.literal("Sess:") && !(f.session = readDuration(in))) return false;
    if (in.literal("   Total:") && !(f.total = readDuration(in))) return false;
    if (in.literal("   Prime:")) {
        if (in.literal(kPrimeOff)) {
            // " N/A" and five blanks make nine columns, as in " 05:03:07". At the end of the line
            // the blanks are trimmed already, so a mismatch here is no error.
            in.literal("     ");  // padded to a duration's width
        } else if (!(f.prime = readDuration(in))) {
            return false;
        }
    }
    if (in.literal("   Day:") && !(f.today = readDuration(in))) return false;
    return in.atEnd();
}

// "        SESSION 05/07/97 14:03:22  00:15:07  12:34:56  03:00:00  01:00:00    12 Office"
bool readOneLineText(std::string_view line, DateOrder order, std::uint16_t items, LogRecordFields& f) {
    Cursor in(trimmedRight(line.substr(kIndent.size())));
    f.kind = in.literal(kOneLineSession) ? LogRecordKind::Session : LogRecordKind::Reset;
    if (f.kind == LogRecordKind::Reset && !in.literal(kOneLineReset)) return false;
    // A label alone is accepted whatever the items say.
    if (in.atEnd()) return true;
    // The label is padded to eight columns.
    if (!in.literal(f.kind == LogRecordKind::Session ? " " : "   ")) return false;
    // The text does not name its items, so from here on items alone decides which fields must
    // follow, and each one that is set must be there.
    if ((items & kLogDate) && !(f.date = readDate(in, order, true))) return false;
    if ((items & kLogTime) && !(in.literal(" ") && (f.time = readTime(in, true)))) return false;
    if ((items & kLogSession) && !(in.literal(" ") && (f.session = readDuration(in)))) return false;
    if ((items & kLogTotal) && !(in.literal(" ") && (f.total = readDuration(in)))) return false;
    if (items & kLogPrime) {
        if (in.literal(kPrimeOff)) {
            // The marker is padded to a duration's width; the last blank belongs to the next item.
            in.skipSpaces();
            // In " N/A      01:00:00" the step back leaves " 01:00:00", whose first blank the next
            // item's literal(" ") needs.
            if (!in.atEnd()) in.moveTo(in.position() - 1);
        } else if (!(in.literal(" ") && (f.prime = readDuration(in)))) {
            return false;
        }
    }
    if ((items & kLogToday) && !(in.literal(" ") && (f.today = readDuration(in)))) return false;
    if (items & kAnyCountedItem) {
        if (!in.literal(" ")) return false;
        in.skipSpaces();
        if (!(f.calls = readCalls(in))) return false;
    }
    if ((items & kLogTitle) && in.literal(" ")) f.title = in.rest();
    // A title takes the rest of the line, blanks inside it included; without one the line must be
    // used up.
    return f.title.empty() ? in.atEnd() : true;
}

// The durations of the data layout are digits only, each at least its width wide and wider
// only without a leading zero (a "-" may take a zero's place). Every way to cut the digits
// into fields that way is tried: a record is read only where exactly one way fits.
struct DigitField {
    std::optional<Tenths>* target;
    std::size_t minHourDigits;
};

// The last four characters are minutes and seconds, those before them the hours. "0001507" with a
// minimum of 3 is 000, 15 and 07, or 907 seconds. In "-000003" the sign counts as one of the three
// hour characters.
std::optional<Tenths> digitDuration(std::string_view text, std::size_t minHourDigits) {
    if (text.size() < minHourDigits + 4) return std::nullopt;
    const bool negative = text.front() == '-';
    if (text.size() > minHourDigits + 4 && text.front() == '0') return std::nullopt;
    std::string_view hours = text.substr(negative ? 1 : 0, text.size() - 4 - (negative ? 1 : 0));
    int h = 0;
    for (const char c : hours) {
        // The limit is tested before each multiplication, so h stays below 600000 however the
        // digits run; durationOf() makes the final check.
        if (!isDigit(c) || h > kLongestHours) return std::nullopt;
        h = h * 10 + (c - '0');
    }
    for (const char c : text.substr(text.size() - 4)) {
        if (!isDigit(c)) return std::nullopt;
    }
    const int m = (text[text.size() - 4] - '0') * 10 + (text[text.size() - 3] - '0');
    const int s = (text[text.size() - 2] - '0') * 10 + (text[text.size() - 1] - '0');
    return durationOf(negative, h, m, s);
}

// One way to cut the digits. cutDurations() works on a single instance and stores a copy of it for
// each cut that fits.
struct DataCut {
    std::vector<std::optional<Tenths>> durations;
    std::optional<std::int32_t> calls;
    std::string title;
};

// Each level of the recursion settles one duration and passes on the text behind it; the level
// after the last one checks the calls and the title. In "0001507012345600300000010000   12Office"
// each duration must start where the one before it ended, and a leading zero allows only its
// minimum width.
void cutDurations(std::string_view rest, const std::vector<std::size_t>& minimums, std::size_t index, bool withCalls,
                  bool withTitle, DataCut& current, std::vector<DataCut>& found) {
    // Two fits already prove the digits ambiguous, so the search stops there.
    constexpr std::size_t kMostFits = 2;
    if (found.size() >= kMostFits) return;
    if (index == minimums.size()) {
        Cursor in(rest);
        if (withCalls) {
            const std::string_view field = rest.substr(0, kCallsWidth);
            // The calls take exactly five columns, blanks first, as in "   12". This check also
            // keeps the moveTo() below within the text.
            if (field.size() < kCallsWidth) return;
            Cursor calls(field);
            calls.skipSpaces();
            current.calls = readCalls(calls);
            if (!current.calls || !calls.atEnd()) return;
            in.moveTo(kCallsWidth);
        }
        // With a title, whatever is left over fits; without one, leftover text rules the cut out.
        current.title = withTitle ? std::string(trimmedRight(in.rest())) : std::string();
        if (!withTitle && !in.atEnd()) return;
        found.push_back(current);
        return;
    }
    // Four more characters for minutes and seconds. The hours may be up to three characters wider
    // than their minimum.
    const std::size_t least = minimums[index] + 4;
    for (std::size_t width = least; width <= rest.size() && width <= least + 3; ++width) {
        const std::optional<Tenths> value = digitDuration(rest.substr(0, width), minimums[index]);
        if (!value) continue;
        // A later width writes over this slot, which is harmless because finished cuts are copies.
        current.durations[index] = value;
        cutDurations(rest.substr(width), minimums, index + 1, withCalls, withTitle, current, found);
    }
}

// "0050797140322000150701234560030000010000   12Office"
bool readData(std::string_view line, DateOrder order, std::uint16_t items, LogRecordFields& f) {
    Cursor in(line);
    f.kind = in.literal("0") ? LogRecordKind::Session : LogRecordKind::Reset;
    if (f.kind == LogRecordKind::Reset && !in.literal("1")) return false;
    if ((items & kLogDate) && !(f.date = readDigitDate(in, order))) return false;
    if ((items & kLogTime) && !(f.time = readTime(in, false))) return false;

    std::vector<std::optional<Tenths>*> targets;
    std::vector<std::size_t> minimums;
    // The list follows the order of the fields in the line. The last number is the least count of
    // hour characters: with minutes and seconds, seven characters for the first three durations
    // and six for the last.
    for (const auto& [bit, target, hourDigits] :
         {std::tuple{kLogSession, &f.session, 3}, std::tuple{kLogTotal, &f.total, 3},
          std::tuple{kLogPrime, &f.prime, 3}, std::tuple{kLogToday, &f.today, 2}}) {
        if (!(items & bit)) continue;
        targets.push_back(target);
        minimums.push_back(static_cast<std::size_t>(hourDigits));
    }
    DataCut current;
    current.durations.resize(targets.size());
    std::vector<DataCut> found;
    // Where a title is expected the blanks stay for now; cutDurations() trims the title itself.
    const std::string_view rest = (items & kLogTitle) ? in.rest() : trimmedRight(in.rest());
    cutDurations(rest, minimums, 0, (items & kAnyCountedItem) != 0, (items & kLogTitle) != 0, current, found);
    // No fit or two fits make the record unreadable. For two durations of minimum 3,
    // "100000010000000" can be 100:00:00 and 1000:00:00, or 1000:00:01 and 000:00:00.
    if (found.size() != 1) return false;
    for (std::size_t i = 0; i < targets.size(); ++i) *targets[i] = found[0].durations[i];
    f.calls = found[0].calls;
    f.title = found[0].title;
    return true;
}

// An item that is absent passes. A log read in the wrong order can fail here: "25/12/97" as
// MonthDayYear has month 25.
bool inRange(const LogRecordFields& f) { return (!f.date || validDate(*f.date)) && (!f.time || validTime(*f.time)); }

}  // namespace

DateOrder dateOrderOf(DateStyle style) {
    switch (style) {
    case DateStyle::YearMonthDay: return DateOrder::YearMonthDay;
    case DateStyle::DayMonthYear: return DateOrder::DayMonthYear;
    // A style without a case of its own is read month first.
    default: return DateOrder::MonthDayYear;
    }
}

// Keeps a reference, so the source must outlive the reader. Lines taken from it elsewhere would be
// missing from the records.
LogRecordReader::LogRecordReader(LogLineSource& lines, DateOrder order, std::uint16_t oneLineItems)
    : lines_(lines), order_(order), items_(oneLineItems) {}

const LogReadResult* LogRecordReader::next() {
    const LogLine* line = nullptr;
    // A line that is too long has an empty text; testing tooLong first keeps it from passing as
    // blank, so it is reported with its number. Other lines that leave the loop have at least one
    // character, which front() below needs.
    do line = lines_.next();
    while (line && !line->tooLong && trimmedRight(line->text).empty());
    if (!line) return nullptr;

    LogReadResult& result = result_;
    LogRecordFields& f = result.fields;
    f.kind = LogRecordKind::Session;
    // result_ still holds the previous record, and an item missing from this one would otherwise
    // show the old value.
    for (std::optional<Tenths>* duration : {&f.session, &f.total, &f.prime, &f.today}) duration->reset();
    f.date.reset();
    f.time.reset();
    f.calls.reset();
    f.title.clear();
    result.line = line->number;
    result.readable = false;
    result.text.clear();
    if (line->tooLong) return &result;
    // The line stays as it is until the second next() below; the peeks read into another slot.
    const std::string_view text = line->text;
    result.text = trimmedRight(text);

    if (isRule(text)) {
        const LogLine* header = lines_.peek();
        // The line after the rule is only peeked at. If it is no header, the rule alone comes back
        // as unreadable and that line starts the next result.
        if (!header || header->tooLong || !isThreeLineHeader(header->text)) return &result;
        const std::string_view headerText = lines_.next()->text;
        result.text += '\n';
        result.text += trimmedRight(headerText);
        result.readable = readThreeLineHeader(headerText, order_, f);
        // The figures' line, where the record has one: indented, and no record of its own.
        const LogLine* figures = lines_.peek();
        if (figures && !figures->tooLong && figures->text.starts_with(kIndent) && !isRule(figures->text) &&
            !isThreeLineHeader(figures->text) && !isOneLineText(figures->text)) {
            const std::string_view figuresText = lines_.next()->text;
            result.text += '\n';
            result.text += trimmedRight(figuresText);
            // The figures' line is taken even when the header was unreadable, so that it belongs
            // to this record's text and is not reported as a bad line of its own.
            result.readable = result.readable && readThreeLineFigures(figuresText, f);
        }
    } else if (isOneLineText(text)) {
        result.readable = readOneLineText(text, order_, items_, f);
    } else if (text.front() == '0' || text.front() == '1') {
        result.readable = readData(text, order_, items_, f);
    }
    result.readable = result.readable && inRange(f);
    return &result;
}

}  // namespace lm
