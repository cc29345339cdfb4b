#pragma once

#include <cstdio>
#include <memory>
#include <string>

namespace game {

// Reads the game's text files the way C's formatted scanning does ("%d"
// skipping white space, single characters, lines), but never past a buffer
// and never with a number that does not fit in an int. Once a number fails
// to read, every later number fails too, as with the stream it stands for.
class TextScanner {
public:
    // Opens path for reading; IsOpen() tells whether that worked.
    explicit TextScanner(const std::string& path);

    bool IsOpen() const { return file != nullptr; }
    // A number was too large for an int: the file is damaged.
    bool Damaged() const { return damaged; }
    bool AtEnd() const;

    // Skips white space, then reads an optionally signed decimal integer.
    bool ReadInt(int& value);
    // One character, or EOF.
    int ReadChar();
    // Consumes the next character only when it is c.
    void SkipIf(char c);
    // Like fgets with room for maxChars characters: reads up to and including
    // the next line feed, at most maxChars characters. False at end of file.
    bool ReadLine(std::string& text, std::size_t maxChars);
    // The rest of the line without its line feed (which stays unread); keeps
    // at most keepChars characters and skips the others.
    bool ReadRestOfLine(std::string& text, std::size_t keepChars);

private:
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Closer> fileHolder;
    std::FILE* file = nullptr;
    bool failed = false;
    bool damaged = false;
};

// Cuts text at its first carriage return or line feed.
std::string CutAtLineEnd(const std::string& text);

} // namespace game
