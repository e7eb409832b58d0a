#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

// A place log lines go to. Sinks are owned by whoever adds them and must be removed before
// they die.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view text) = 0;
};

// The engine's log: three levels, always written, to every registered sink.
class Debug {
public:
    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    static void AddSink(LogSink* sink);
    static void RemoveSink(LogSink* sink);
};

// Terminal output: rich-text colour tags become terminal colours when the stream is a
// terminal (or colours are forced), otherwise they are stripped.
class TerminalSink : public LogSink {
public:
    enum class Colours { Auto, Always, Never };
    explicit TerminalSink(Colours colours = Colours::Auto);
    void Write(LogLevel level, std::string_view text) override;

private:
    bool useColours_;
};

// Keeps every line, for tests.
class CaptureSink : public LogSink {
public:
    CaptureSink();
    ~CaptureSink() override;
    CaptureSink(const CaptureSink&) = delete;
    CaptureSink& operator=(const CaptureSink&) = delete;
    void Write(LogLevel level, std::string_view text) override;
    const std::vector<LogEntry>& Entries() const { return entries_; }
    bool Contains(std::string_view text) const;      // a whole line
    bool ContainsPart(std::string_view part) const;  // a piece of some line
    size_t Count(std::string_view text) const;
    void Clear() { entries_.clear(); }

private:
    std::vector<LogEntry> entries_;
};

// Rich-text helpers shared by sinks.
std::string StripRichText(std::string_view text);
std::string RichTextToAnsi(std::string_view text);

}  // namespace engine
