#include "platform/text/rules.h"

#include <algorithm>
#include <cctype>
#include <cfenv>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/errors.h"
#include "platform/text/bounds.h"

namespace qv::text {
namespace {

bool isBlank(char c) {
    // A plain char may be signed; the cast keeps bytes above 127 from counting as negative. A zero
    // byte is no blank.
    const auto u = static_cast<unsigned char>(c);
    return u >= 1 && u <= 32;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<std::int32_t> tryStrToInt(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    bool negative = false;
    // The sign comes before the hexadecimal prefix: "-$10" is -16, while "$-10" is refused.
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    int base = 10;
    if (i < s.size() && s[i] == '$') {
        base = 16;
        ++i;
    } else if (i < s.size() && (s[i] == 'x' || s[i] == 'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // Refuses empty text and a sign or prefix without digits, such as "-" or "$".
    if (i >= s.size()) return std::nullopt;
    std::int64_t value = 0;
    for (; i < s.size(); ++i) {
        const int digit =
            base == 16 ? hexValue(s[i]) : (s[i] >= '0' && s[i] <= '9' ? s[i] - '0' : -1);
        if (digit < 0) return std::nullopt;
        value = value * base + digit;
        // Stops long inputs before the 64-bit value can overflow. This limit is wider than the
        // result's range, which is tested after the loop.
        if (value > std::int64_t{1} << 32) return std::nullopt;
    }
    // Negated before the range test, so that -2147483648 passes although 2147483648 does not.
    // "$FFFFFFFF" is 4294967295 and is refused.
    if (negative) value = -value;
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::int32_t strToInt(std::string_view s) {
    if (const auto v = tryStrToInt(s)) return *v;
    throw EConvertError("'" + shownText(s) + "' ist kein gültiger Integerwert");
}

namespace {

// The decimal place of a well-formed number text's first significant digit, its exponent
// included: 1 for "5", 0 for "0.5", -2 for "0.005", 3 for "0.5e3"; none for a text of zeros.
std::optional<long long> firstDigitPlace(std::string_view t) {
    long long exponent = 0;
    if (const std::size_t e = t.find_first_of("eE"); e != std::string_view::npos) {
        std::string_view x = t.substr(e + 1);
        const bool negative = x.starts_with('-');
        if (x.starts_with('+') || x.starts_with('-')) x.remove_prefix(1);
        for (const char c : x) exponent = std::min(exponent * 10 + (c - '0'), 1'000'000'000LL);
        if (negative) exponent = -exponent;
        t = t.substr(0, e);
    }
    if (t.starts_with('+') || t.starts_with('-')) t.remove_prefix(1);
    const std::size_t point = std::min(t.find('.'), t.size());
    const std::size_t first = t.find_first_of("123456789");
    if (first == std::string_view::npos) return std::nullopt;
    const long long place = first < point ? static_cast<long long>(point - first)
                                          : -static_cast<long long>(first - point - 1);
    return place + exponent;
}

// Whether a well-formed number text that the extended range cannot hold is too small rather
// than too large: its first significant digit stands below the units.
bool belowTheRange(std::string_view t) {
    const auto place = firstDigitPlace(t);
    return !place || *place <= 0;
}

// Whether a well-formed number text lies far above the extended range: its first significant
// digit alone is worth more than the largest value.
bool farAboveTheRange(std::string_view t) {
    const auto place = firstDigitPlace(t);
    return place && *place - 1 > std::numeric_limits<long double>::max_exponent10;
}

}  // namespace

std::optional<long double> tryStrToFloat(std::string_view s) {
    std::size_t b = 0;
    std::size_t e = s.size();
    while (b < e && s[b] == ' ') ++b;
    while (e > b && s[e - 1] == ' ') --e;
    const std::string_view t = s.substr(b, e - b);
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    std::size_t mantissa = 0;
    bool point = false;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++mantissa;
    if (i < t.size() && t[i] == '.') {
        point = true;
        ++i;
        while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++mantissa;
    }
    if (mantissa == 0 && !point) return std::nullopt;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        std::size_t digits = 0;
        while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++digits;
        if (digits == 0) return std::nullopt;
    }
    if (i != t.size()) return std::nullopt;
    if (mantissa == 0) return 0.0L;  // a lone "." converts to zero
    // from_chars ignores the locale, so "." stays the separator even under a German locale.
    std::string_view digits = t;
    if (digits.starts_with('+')) digits.remove_prefix(1);
    // Millions of digits (a faulty sensor program's line) would take the conversion seconds
    // only to find the value out of range.
    if (farAboveTheRange(t)) return std::nullopt;
    long double v = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    if (ec == std::errc::result_out_of_range && end == digits.data() + digits.size() &&
        belowTheRange(t))
        return 0.0L;  // too small for the extended range: as good as zero
    if (ec != std::errc{} || end != digits.data() + digits.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

long double strToFloat(std::string_view s) {
    if (const auto v = tryStrToFloat(s)) return *v;
    throw EConvertError("'" + shownText(s) + "' ist kein gültiger Gleitkommawert");
}

namespace {

// Walks the items of a line from left to right, handing each to `take`.
template <typename Take>
void forEachItem(std::string_view s, Take take) {
    const std::size_t n = s.size();
    std::size_t i = 0;
    while (i < n && isBlank(s[i])) ++i;
    while (i < n) {
        std::string item;
        if (s[i] == '"') {
            std::size_t j = i + 1;
            bool closed = false;
            while (j < n) {
                if (s[j] == '"') {
                    if (j + 1 < n && s[j + 1] == '"') {
                        item += '"';
                        j += 2;
                        continue;
                    }
                    closed = true;
                    break;
                }
                item += s[j];
                ++j;
            }
            if (closed) {
                i = j + 1;
            } else {
                // Without a closing quote the item ends one character before the line's end.
                item =
                    replaceAll(s.substr(i + 1, n - 1 > i + 1 ? n - 1 - (i + 1) : 0), "\"\"", "\"");
                i = n;
            }
        } else {
            const std::size_t start = i;
            while (i < n && s[i] != ';' && !isBlank(s[i])) ++i;
            item = std::string(s.substr(start, i - start));
        }
        take(std::move(item));
        while (i < n && isBlank(s[i])) ++i;
        if (i < n && s[i] == ';') {
            if (i == n - 1) {
                take(std::string());
                break;
            }
            ++i;
            while (i < n && isBlank(s[i])) ++i;
        }
    }
}

}  // namespace

std::vector<std::string> splitItems(std::string_view s) {
    std::vector<std::string> items;
    forEachItem(s, [&](std::string&& item) { items.push_back(std::move(item)); });
    return items;
}

std::optional<std::string> lastItem(std::string_view line) {
    std::optional<std::string> last;
    forEachItem(line, [&](std::string&& item) { last = std::move(item); });
    return last;
}

std::int64_t roundHalfEven(long double value) {
    const int saved = std::fegetround();
    // nearbyintl follows the current rounding mode, and only this mode sends halves to the even
    // neighbour. The caller's mode is put back afterwards, since it affects later floating-point
    // work too.
    std::fesetround(FE_TONEAREST);
    const long double r = std::nearbyintl(value);
    std::fesetround(saved);
    return static_cast<std::int64_t>(r);
}

std::string formatFixed(long double value, int decimals) {
    char buffer[128];
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    // A number whose text does not fit the buffer gives an empty string.
    std::string out(buffer, ec == std::errc{} ? end : buffer);
    // "-0.0" reads as a value below zero on a display; zero has no sign.
    if (out.starts_with('-') && out.find_first_not_of("-0.") == std::string::npos) out.erase(0, 1);
    return out;
}

std::string replaceAll(std::string_view textIn, std::string_view from, std::string_view to) {
    std::string out;
    // An empty search text would match at the same place again and again, and the loop would not
    // end.
    if (from.empty()) return std::string(textIn);
    std::size_t pos = 0;
    while (true) {
        const std::size_t hit = textIn.find(from, pos);
        if (hit == std::string_view::npos) break;
        out.append(textIn.substr(pos, hit - pos));
        out.append(to);
        // Goes on behind the match in the input, so inserted text is not searched again: four
        // quotes with each pair replaced by one quote give two.
        pos = hit + from.size();
    }
    out.append(textIn.substr(pos));
    return out;
}

}  // namespace qv::text
