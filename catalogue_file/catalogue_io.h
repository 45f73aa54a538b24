// The file operations of the catalogue, behind a seam so that tests can make any of them
// fail.
#pragma once

#include <cstdio>

struct CatalogueFileOps {
    // For binary reading, without waiting on a pipe.
    std::FILE* (*open)(const char* path);
    // A new file for binary writing: fails when the name exists in any form, a link
    // included, so that nothing a stale name points to is ever written.
    std::FILE* (*create)(const char* path);
    int (*put)(int character, std::FILE* file);
    int (*sync)(std::FILE* file); // flushes the stream's buffer and the file to the disk
    int (*close)(std::FILE* file);
    int (*rename)(const char* from, const char* to);
    int (*syncFolder)(const char* folder); // flushes the folder's names to the disk
};

// The real operations.
CatalogueFileOps RealCatalogueFileOps();
// The operations in use; RealCatalogueFileOps() unless a test replaced them.
extern CatalogueFileOps catalogueFileOps;
