// The file operations of the catalogue rewrite, behind a seam so that tests can make any of
// them fail.
#pragma once

#include <cstdio>

struct CatalogueFileOps {
    std::FILE* (*open)(const char* path, const char* mode);
    int (*put)(int character, std::FILE* file);
    int (*sync)(std::FILE* file); // flushes the stream's buffer and the file to the disk
    int (*close)(std::FILE* file);
    int (*rename)(const char* from, const char* to);
};

// The real operations.
CatalogueFileOps RealCatalogueFileOps();
// The operations in use; RealCatalogueFileOps() unless a test replaced them.
extern CatalogueFileOps catalogueFileOps;

// Gives the new file the permission bits of the old one; a failure changes nothing.
void KeepPermissions(std::FILE* from, std::FILE* to);
