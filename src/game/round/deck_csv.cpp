#include "game/round/deck_csv.h"

#include <algorithm>

namespace RoundModel {

std::vector<std::string_view> DeckLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    if (text.find('\r') == std::string_view::npos) {
        // Line feeds only, the common case: let the library search for them.
        for (size_t end; (end = text.find('\n', start)) != std::string_view::npos; start = end + 1)
            lines.push_back(text.substr(start, end - start));
        if (start < text.size()) lines.push_back(text.substr(start));
        return lines;
    }
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || text[i] == '\r') {
            lines.push_back(text.substr(start, i - start));
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            start = i + 1;
        }
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

namespace {
// A field's text with the deck's escapes turned back: backslash-n is a line break and, in a
// quoted field, a doubled quote is one quote.
std::string Unescape(std::string_view text, bool quoted) {
    const size_t npos = std::string_view::npos;
    size_t backslash = text.find('\\');
    size_t quote = quoted ? text.find('"') : npos;
    if (backslash == npos && quote == npos) return std::string(text);  // the usual case
    std::string out;
    out.reserve(text.size());
    size_t from = 0;
    while (backslash != npos || quote != npos) {
        const size_t at = std::min(backslash, quote);
        out.append(text.data() + from, at - from);
        const char next = at + 1 < text.size() ? text[at + 1] : '\0';
        if (at == backslash && next == 'n') {
            out += '\n';
            from = at + 2;
        } else if (at == quote && next == '"') {
            out += '"';
            from = at + 2;
        } else {
            out += text[at];
            from = at + 1;
        }
        if (backslash != npos && backslash < from) backslash = text.find('\\', from);
        if (quote != npos && quote < from) quote = text.find('"', from);
    }
    out.append(text.data() + from, text.size() - from);
    return out;
}
}  // namespace

std::optional<std::vector<std::string>> SplitDeckLine(std::string_view line) {
    // Where the pieces between commas begin; a quoted field may span several of them.
    thread_local std::vector<size_t> starts;
    starts.clear();
    starts.push_back(0);
    for (size_t comma = line.find(','); comma != std::string_view::npos; comma = line.find(',', comma + 1))
        starts.push_back(comma + 1);
    const size_t count = starts.size();
    auto piece = [&](size_t k) {
        const size_t end = k + 1 < count ? starts[k + 1] - 1 : line.size();
        return line.substr(starts[k], end - starts[k]);
    };

    std::vector<std::string> fields;
    fields.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const std::string_view first = piece(i);
        if (!first.empty() && first.front() == '"') {
            // A piece closes the field when it ends in a quote that is not one half of a doubled
            // quote: an odd number of quotes at its end, not counting the opening quote of the
            // first piece. So "Řekl: ""Ať žije!"", a odešel." stays one field. A lone quote
            // opens a field but cannot close it as well.
            auto closesStrictly = [&](size_t k) {
                std::string_view p = piece(k);
                if (k == i) p.remove_prefix(1);
                size_t run = 0;
                while (run < p.size() && p[p.size() - 1 - run] == '"') ++run;
                return run % 2 == 1;
            };
            auto endsInQuote = [&](size_t k) {
                const std::string_view p = piece(k);
                return !p.empty() && p.back() == '"' && (k != i || p.size() >= 2);
            };
            size_t j = i;
            while (j < count && !closesStrictly(j)) ++j;
            if (j == count) {
                // No such piece: keep the plain reading (the first piece ending in a quote), so a
                // line that was read before is never refused now.
                j = i;
                while (j < count && !endsInQuote(j)) ++j;
            }
            if (j == count) return std::nullopt;
            const std::string_view last = piece(j);
            const size_t begin = starts[i] + 1;
            const size_t end = starts[j] + last.size() - 1;
            fields.push_back(Unescape(line.substr(begin, end - begin), true));
            i = j;
        } else {
            fields.push_back(Unescape(first, false));
        }
    }
    return fields;
}

}  // namespace RoundModel
