// The MRC2014 header: 1024 bytes of 4-byte words, then an extended header of NSYMBT bytes,
// then the pixels, section after section, row after row, x fastest. Byte offsets of the
// fields this program reads or writes.
#pragma once

#include <cstddef>
#include <cstdint>

namespace mrc {

constexpr std::size_t kHeaderBytes = 1024;

constexpr std::size_t kNx = 0, kNy = 4, kNz = 8, kMode = 12;
constexpr std::size_t kStart = 16;    // NXSTART, NYSTART, NZSTART
constexpr std::size_t kSampling = 28; // MX, MY, MZ
constexpr std::size_t kCell = 40;     // the cell's lengths in Angstrom, X, Y, Z
constexpr std::size_t kAngles = 52;   // the cell's angles in degrees
constexpr std::size_t kAxes = 64;     // MAPC, MAPR, MAPS
constexpr std::size_t kMin = 76, kMax = 80, kMean = 84;
constexpr std::size_t kSpaceGroup = 88;
constexpr std::size_t kExtendedBytes = 92; // NSYMBT
constexpr std::size_t kExtendedType = 104, kVersion = 108;
// IMOD's words in the extra space: its stamp, and flags whose bit 0 says that mode 0's
// bytes are signed. Its files of mode 0 without that bit hold unsigned bytes, as most
// files of mode 0 did before MRC2014.
constexpr std::size_t kImodStamp = 152, kImodFlags = 156;
constexpr std::int32_t kImodStampValue = 1146047817;
constexpr std::size_t kOrigin = 196;
constexpr std::size_t kMapWord = 208; // "MAP "
constexpr std::size_t kStamp = 212;   // the machine stamp: byte order of the whole file
constexpr std::size_t kRms = 216;     // the standard deviation of the pixels about the mean
constexpr std::size_t kLabelCount = 220;
constexpr std::size_t kLabels = 224; // ten labels of 80 characters
constexpr std::size_t kLabelBytes = 80;

constexpr unsigned char kLittleEndianStamp = 0x44; // 0x44 0x44 (or 0x44 0x41) 0 0
constexpr unsigned char kBigEndianStamp = 0x11;    // 0x11 0x11 0 0
constexpr int kVersion2014 = 20140;

} // namespace mrc
