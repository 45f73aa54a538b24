// What the user sees and gets, recorded once and compared to the pixel (and byte) ever
// after: the pictures of the window in every mode, and what Save As and Copy hand out.
#pragma once

#include <string>
#include <vector>

// Runs one of the recorded scenes in the program of this test executable ("orvalis" or
// "quenmar") and compares its picture with the record of that name. With
// ORVALIS_PIXEL_RECORD=<folder> set, it writes the picture and its record line there
// instead, which is how the records are made.
void ExpectSceneAsRecorded(const std::string& program, const std::string& scene);

// The names of every recorded scene, in the order of the record file.
const std::vector<std::string>& RecordedScenes();
