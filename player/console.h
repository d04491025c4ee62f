#pragma once
// What the player's console needs besides the commands: the nearest command name for
// a typo, help text wrapped to the terminal, a stream that hands over whole lines,
// and the JSON line of one thing that happened.
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <streambuf>
#include <string>
#include <vector>

/// The name of `names` nearest to `typed` (at most two edits away, or one that
/// starts with it); "" when none is near.
std::string NearestName(const std::string& typed, const std::vector<std::string>& names);

/// `text` cut into lines of at most `width` characters at spaces, every line after
/// the first starting with `indent`.
std::string WrapText(const std::string& text, size_t width, const std::string& indent);

/// The first sentence of a command's help ("name ARGS: what it does" up to the
/// first ";" or "."), cut at `width` characters.
std::string HelpSummary(const std::string& help, size_t width);

/// A stream buffer that calls `line` with each whole line written to it (without
/// its newline); what is left without a newline is handed over by Flush or at the end.
class LineBuf : public std::streambuf {
  public:
    explicit LineBuf(std::function<void(const std::string&)> line) : line_(std::move(line)) {}
    ~LineBuf() override { Flush(); }
    void Flush() {
        if (!pending_.empty()) {
            std::string l;
            l.swap(pending_);
            line_(l);
        }
    }

  protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;

  private:
    std::function<void(const std::string&)> line_;
    std::string pending_;
};

/// An error line of a command as the user reads it: the "norra: " it starts with is
/// replaced by `where` ("FILE:LINE: ") when there is one.
std::string ErrorLine(const std::string& line, const std::string& where);

/// The status's lines ("  name: value") as one object; a deeper line joins the
/// value of the name above it, as a list.
nlohmann::json StatusFields(const std::string& status);

/// Where the player's lines go: log lines and command output to standard output,
/// warnings and errors to standard error (after what standard output holds, so that
/// the two read in order when they are one), or JSON lines for programs. On a
/// terminal the prompt is drawn again below a line that arrives while the user types.
/// Any thread may print.
class Console {
  public:
    Console(bool json, bool prompt, std::function<double()> appTime)
        : json_(json), prompt_(prompt), appTime_(std::move(appTime)) {}
    bool json() const { return json_; }
    /// The app time as the text lines start with.
    std::string Stamp() const;
    /// One line; `error` lines go to standard error (in JSON form too: as they are).
    void Line(const std::string& line, bool error = false);
    /// Lines of text for standard output, as they are.
    void Text(const std::string& text);
    /// One JSON line: {"t": app time, "kind": kind, ...fields}.
    void Json(const std::string& kind, const nlohmann::json& fields);
    /// The prompt (on a terminal only), until the user ends a line (Typed).
    void Prompt();
    void Typed();

  private:
    void Write(const std::string& text, bool error);
    const bool json_;
    const bool prompt_;
    std::function<double()> appTime_;
    std::recursive_mutex mutex_;
    bool atPrompt_ = false;
};
