#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/Files.h"

namespace game {

// Reads the game's text files the way C's formatted scanning does ("%d"
// skipping white space, single characters, lines), but never past a buffer
// and never with a number that does not fit in an int. Once a number fails
// to read, every later number fails too, as with the stream it stands for.
class TextScanner {
public:
    // Opens path for reading; IsOpen() tells whether that worked. Only a
    // regular file of at most maxBytes opens, and nothing past maxBytes is
    // read even if the file grows meanwhile.
    TextScanner(const std::string& path, std::uint64_t maxBytes);

    bool IsOpen() const { return file != nullptr; }
    // A number was too large for an int: the file is damaged.
    bool Damaged() const { return damaged; }
    // A number failed to read at something other than the end of the file:
    // the file is not one of ours, or was edited by hand.
    bool NotANumber() const { return notANumber; }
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
    // getc and ungetc, stopping at the size limit.
    int Get();
    void Unget(int c);

    platform::FilePtr fileHolder;
    std::FILE* file = nullptr;
    std::uint64_t left = 0;
    bool failed = false;
    bool damaged = false;
    bool notANumber = false;
};

// Cuts text at its first carriage return or line feed.
std::string CutAtLineEnd(const std::string& text);

} // namespace game
