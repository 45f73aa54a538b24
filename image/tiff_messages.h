// libtiff's complaints about one file, kept rather than printed: the first error becomes the
// refusal's text, warnings (unknown tags and the like) are dropped. One per open file, so
// that readers on several threads do not share them.
#pragma once

#include <tiffio.h>

#include <string>

class TiffMessages {
  public:
    // maxSingleAllocation bounds every buffer libtiff allocates for the file; name is the
    // one libtiff is given, which its texts repeat and FirstError leaves out.
    TiffMessages(tmsize_t maxSingleAllocation, std::string name);
    ~TiffMessages();
    TiffMessages(const TiffMessages&) = delete;
    TiffMessages& operator=(const TiffMessages&) = delete;

    TIFFOpenOptions* Options() { return options_; }
    // The first error since the last Clear(), or fallback when libtiff named none.
    std::string FirstError(const std::string& fallback) const;
    void Clear() { first_.clear(); }

  private:
    static int Error(TIFF*, void* self, const char* module, const char* format, va_list);
    static int Warning(TIFF*, void*, const char*, const char*, va_list) { return 1; }

    TIFFOpenOptions* options_;
    std::string name_;
    std::string first_;
};
