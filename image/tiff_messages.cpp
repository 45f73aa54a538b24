/*
 * Routes libtiff's errors and warnings for one open file into an object, by way of open options
 * that carry its address, so it must outlive the file's handle.
 */
#include "image/tiff_messages.h"

#include <cstdio>

TiffMessages::TiffMessages(tmsize_t maxSingleAllocation, std::string name)
    : options_(TIFFOpenOptionsAlloc()), name_(std::move(name)) {
    TIFFOpenOptionsSetMaxSingleMemAlloc(options_, maxSingleAllocation);
    TIFFOpenOptionsSetErrorHandlerExtR(options_, Error, this);
    TIFFOpenOptionsSetWarningHandlerExtR(options_, Warning, this);
}

TiffMessages::~TiffMessages() {
    TIFFOpenOptionsFree(options_);
}

std::string TiffMessages::FirstError(const std::string& fallback) const {
    return first_.empty() ? fallback : first_;
}

// Keeps the first error, cut to 511 characters, until Clear(). Returning 1 tells libtiff the
// message is handled, so its global handler stays silent.
int TiffMessages::Error(TIFF*, void* self, const char*, const char* format, va_list arguments) {
    auto* messages = static_cast<TiffMessages*>(self);
    if (!messages->first_.empty()) return 1;
    char text[512];
    std::vsnprintf(text, sizeof text, format, arguments);
    messages->first_ = text;
    const std::string repeated = messages->name_ + ": ";
    if (messages->first_.starts_with(repeated)) messages->first_.erase(0, repeated.size());
    // One line, whatever libtiff's text holds.
    for (char& c : messages->first_)
        if (c == '\n' || c == '\r') c = ' ';
    return 1;
}
