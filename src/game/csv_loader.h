#pragma once
#include "engine/object.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Reads the deck ("karty") into AppTexts when its object is created, once per run.
class CSVLoader : public engine::Component {
public:
    void Awake() override;

    // The outcome of reading a deck text: the rows, or why it cannot be read.
    struct Parsed {
        std::vector<std::vector<std::string>> rows;
        std::string error;        // empty when the text is a deck
        bool indexError = false;  // a quoted field runs past the end of its line
    };
    static Parsed Parse(std::string_view text);
    // One line cut into fields by the deck's quoting rules; no value if a quote is not closed.
    static std::optional<std::vector<std::string>> SplitLine(std::string_view line);

private:
    void LoadCSVTexts(const std::string& file);
};
