// The Thon rings' grey picture as a PNG.
#pragma once

#include <string>

#include "ctf/thon_picture.h"

// A palette PNG of at most 256 greys, through ctfplot's own encoder.
std::string ThonPng(const GreyPicture& picture);
