// The program's resource table and the catalogue shipped with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "resources/program_resources.h"

namespace {

// Walks the table in order and returns the first dialog whose name matches exactly, case included.
// The result points into the resource table, and is null when no name matches, so the caller
// asserts on it before reading controls.
const DialogTemplate* FindDialog(const char* name) {
    for (const DialogTemplate& d : ProgramResources().dialogs)
        if (std::strcmp(d.name, name) == 0) return &d;
    return nullptr;
}

// Takes the list to search as an argument because icons and bitmaps are kept apart; a picture
// filed in the wrong list is therefore not found. Null when absent.
const PictureResource* FindPicture(std::span<const PictureResource> pictures,
                                   const std::string& name) {
    for (const PictureResource& p : pictures)
        if (p.name == name) return &p;
    return nullptr;
}

// Bitmap headers are little-endian. Building the value byte by byte makes the result independent
// of the host's byte order and of the pointer's alignment: 28 00 gives 40.
unsigned Read16(const unsigned char* p) {
    return p[0] | (p[1] << 8);
}
// The low half comes first: bytes 00 05 00 00 give 0x0500, which is 1280.
unsigned Read32(const unsigned char* p) {
    return Read16(p) | (Read16(p + 2) << 16);
}

TEST(ProgramResources, EveryDialogExistsWithUniqueControlIds) {
    for (const char* name :
         {"CTFG_DLG", "CTFDF_DLG", "CTFSTS_DLG", "CTFZOOMSTS_DLG", "CTFEMDATA_DLG",
          "CTFEMPARAM_DLG", "PRINTZOOM_DLG", "LANGSELECT_DLG"}) {
        SCOPED_TRACE(name);
        const DialogTemplate* dialog = FindDialog(name);
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(dialog->controls.empty());
        std::set<int> ids;
        for (const DialogControlTemplate& c : dialog->controls) {
            // Controls with id -1 may repeat, so they stay out of the set. For the others insert
            // reports false on a duplicate.
            if (c.id != -1) {
                EXPECT_TRUE(ids.insert(c.id).second) << "id " << c.id;
            }
            // Fields must not scroll: they take only what their width shows.
            if (c.kind == ControlKind::Edit) {
                EXPECT_EQ(c.style & ES_AUTOHSCROLL, 0u);
            }
        }
    }
}

TEST(ProgramResources, PicturesAreSixteenColourBitmapsOfTheirSize) {
    struct Expected {
        std::string name;
        int width, height;
        bool icon;
    };
    // The flag picks the list to search, icons or bitmaps. These three and the nine faces in three
    // states below make 30 pictures.
    std::vector<Expected> expected{
        {"ICON_1", 32, 32, true}, {"#162", 32, 32, true}, {"IBMP_1", 253, 187, false}};
    for (const char* face :
         {"Gap", "SaveAs", "Print", "Copy", "Mode", "CTFg", "Model", "CTFdf", "Space"}) {
        // Wrapping one side in std::string compares the characters; two plain pointers would
        // compare addresses.
        const int width = face == std::string("Gap")     ? 16
                          : face == std::string("Space") ? 1280
                                                         : 32;
        for (const char* state : {"Up", "Dn", "In"})
            expected.push_back({std::string(face) + state, width, 20, false});
    }
    // The loop below only finds missing pictures; the equal total also catches one that is in the
    // table but not expected.
    EXPECT_EQ(ProgramResources().icons.size() + ProgramResources().bitmaps.size(), expected.size());
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.name);
        const PictureResource* p =
            FindPicture(e.icon ? ProgramResources().icons : ProgramResources().bitmaps, e.name);
        ASSERT_NE(p, nullptr);
        // File header, info header and a palette of 16 four-byte colours. This has to stop the
        // test when it fails, since the reads below rely on those bytes being there.
        ASSERT_GE(p->size, 14u + 40u + 64u);
        const unsigned char* b = p->fileImage;
        EXPECT_EQ(b[0], 'B');
        EXPECT_EQ(b[1], 'M');
        EXPECT_EQ(Read32(b + 2), p->size);
        EXPECT_EQ(Read32(b + 14), 40u);
        EXPECT_EQ(int(Read32(b + 18)), e.width);
        // A positive height means rows stored bottom-up; a top-down bitmap holds a negative height
        // and fails here.
        EXPECT_EQ(int(Read32(b + 22)), e.height);
        EXPECT_EQ(Read16(b + 28), 4u);
        // Four bits a pixel, each row padded to a multiple of four bytes: width 253 gives 1012
        // bits, (1012 + 31) / 32 = 32 words, so 128 bytes.
        const unsigned rowBytes = (unsigned(e.width) * 4 + 31) / 32 * 4;
        // The pixels start at the offset stored at byte 10 and must end exactly at the end of the
        // file, with nothing after them.
        EXPECT_EQ(p->size, Read32(b + 10) + rowBytes * unsigned(e.height));
    }
}

TEST(ProgramResources, MenuHasEachCommandOnce) {
    ASSERT_EQ(ProgramResources().menus.size(), 1u);
    const MenuTemplate& menu = ProgramResources().menus[0];
    EXPECT_STREQ(menu.name, "IMENU_1");
    std::vector<std::string> titles;
    // A multiset keeps repeats, so a command placed in two menus makes the comparison below fail;
    // a set would hide it.
    std::multiset<UINT> ids;
    for (const MenuPopupTemplate& popup : menu.popups) {
        titles.push_back(popup.text);
        for (const MenuItemTemplate& item : popup.items)
            if (item.text != nullptr) {
                // An item without text carries no command, and its id must be 0.
                ids.insert(item.id);
            } else {
                EXPECT_EQ(item.id, 0u);
            }
    }
    EXPECT_EQ(titles,
              (std::vector<std::string>{"&File", "&Edit", "&CTF", "&Zoom", "&Tools", "&Help"}));
    EXPECT_TRUE(menu.popups.back().rightAligned);
    std::multiset<UINT> expected{180};
    for (UINT id = 101; id <= 119; ++id)
        expected.insert(id);
    EXPECT_EQ(ids, expected);
}

// The catalogue as the reader and writer of the program expect it: a header closed by '*',
// entries exactly as the writer formats them, two line feeds between entries, and a short
// trailer.
TEST(ShippedCatalogue, IsWellFormed) {
    // Found relative to this source file, so the source tree must be there when the test runs.
    // Binary mode keeps line ends as stored, and a carriage return before a line feed fails the
    // checks.
    const auto path = std::filesystem::path(__FILE__).parent_path() / "../../resources/data.ctf";
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path;
    const std::string text{std::istreambuf_iterator<char>(in), {}};

    // The header is everything before the first '[', so it holds none.
    std::size_t at = text.find('[');
    ASSERT_NE(at, std::string::npos);
    // Searches backwards from the bracket, so earlier stars in the header do not matter. At most
    // six characters may lie between the two.
    const std::size_t star = text.rfind('*', at);
    ASSERT_NE(star, std::string::npos);
    EXPECT_LE(at - star - 1, 6u);
    EXPECT_EQ(text.substr(star + 1, at - star - 1).find_first_of(";*"), std::string::npos);

    const char* const labels[] = {
        " Eo(kV)=", " Alpha(mrad)=", " Cs(mm)=", " Cc(mm)=", " dI/I=", " dV/V=", " dE(eV)="};
    std::vector<std::string> names;
    std::vector<std::vector<std::string>> values;
    for (;;) {
        ASSERT_EQ(text[at], '[');
        const std::size_t close = text.find(']', at);
        ASSERT_NE(close, std::string::npos);
        names.push_back(text.substr(at + 1, close - at - 1));
        ASSERT_EQ(text.compare(close + 1, 1, "\n"), 0);
        std::size_t pos = close + 2;
        values.emplace_back();
        // Line feeds stand between the seven fields, not after the last: "[name]", a line feed, "
        // Eo(kV)=200.0;", a line feed, " Alpha(mrad)=0.2;" and so on. Each step leaves pos just
        // past what it has matched.
        for (int i = 0; i < 7; ++i) {
            if (i > 0) {
                ASSERT_EQ(text.compare(pos, 1, "\n"), 0) << names.back();
                ++pos;
            }
            ASSERT_EQ(text.compare(pos, std::strlen(labels[i]), labels[i]), 0) << names.back();
            pos += std::strlen(labels[i]);
            const std::size_t end = text.find(';', pos);
            ASSERT_NE(end, std::string::npos);
            values.back().push_back(text.substr(pos, end - pos));
            EXPECT_LE(values.back().back().size(), 11u) << names.back();
            pos = end + 1;
        }
        // Moves to the next '[' only on the exact separator. Any other spacing makes the rest
        // count as the trailer, where the ban on '[' and ';' exposes the entries left in it.
        if (text.compare(pos, 3, "\n\n[") == 0) {
            at = pos + 2;
            continue;
        }
        const std::string trailer = text.substr(pos);
        EXPECT_GE(trailer.size(), 9u);
        EXPECT_LE(trailer.size(), 27u);
        EXPECT_EQ(trailer.find_first_of(";["), std::string::npos);
        break;
    }

    EXPECT_GE(names.size(), 8u);
    EXPECT_LE(names.size(), 12u);
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_GE(names[i].size(), 1u);
        EXPECT_LE(names[i].size(), 18u);
        // A search finds the first name that contains the text: each must find itself.
        const auto first = std::find_if(names.begin(), names.end(), [&](const std::string& n) {
            return n.find(names[i]) != std::string::npos;
        });
        // A name contained in a later one is fine, but not in an earlier one: with "AB" before
        // "A", searching for "A" stops at "AB". A repeated name fails at its second place.
        EXPECT_EQ(first - names.begin(), std::ptrdiff_t(i)) << names[i];
    }
    // The values are compared as text in label order, so 1e-06 would not pass for 0.000001.
    const auto defaults = std::find(names.begin(), names.end(), "FE-TEM/side+-15");
    ASSERT_NE(defaults, names.end());
    EXPECT_EQ(
        values[defaults - names.begin()],
        (std::vector<std::string>{"200.0", "0.2", "1.2", "1.5", "0.000001", "0.000002", "0.3"}));
}

} // namespace
