// The enumerations that say which graph, which CTF and which value scale.
#pragma once

enum class GraphKind { InverseFrequency = 0, Defocus = 1 };
enum class CtfKind { Phase = 0, Amplitude = 1 };
enum class ValueScale { Linear = 0, Square = 1 };
