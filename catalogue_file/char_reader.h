// Reading a stream one character at a time, keeping the byte offset of the next character.
#pragma once

#include <cstdio>
#include <string>

// The stream's length in bytes, -1 when it cannot be told.
inline long FileSize(std::FILE* file) {
    if (std::fseek(file, 0, SEEK_END) != 0) return -1;
    return std::ftell(file);
}

class CharReader {
  public:
    // A start the stream cannot seek to reads as the end at once.
    CharReader(std::FILE* file, long start)
        : file_(file), offset_(start), atEnd_(start < 0 || std::fseek(file, start, SEEK_SET) != 0) {
    }

    int Next() {
        if (atEnd_) return EOF;
        const int character = std::getc(file_);
        if (character == EOF) {
            atEnd_ = true;
        } else {
            ++offset_;
        }
        return character;
    }

    long Offset() const { return offset_; }

    // Reads up to and including wanted; false when the end comes first.
    bool SkipPast(int wanted) {
        for (int character = Next(); character != EOF; character = Next()) {
            if (character == wanted) return true;
        }
        return false;
    }

    // As SkipPast, keeping the characters before wanted in text.
    bool ReadUntil(int wanted, std::string& text) {
        text.clear();
        for (int character = Next(); character != EOF; character = Next()) {
            if (character == wanted) return true;
            text.push_back(static_cast<char>(character));
        }
        return false;
    }

  private:
    std::FILE* file_;
    long offset_;
    bool atEnd_;
};
