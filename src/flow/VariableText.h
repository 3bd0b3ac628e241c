#pragma once
// Texts shown in messages may hold references to the common and stage
// variables, replaced by the values when the text is shown: "#", the
// variable part (its number, 1..255, and C or S, either case, in any order)
// and an optional format part after "_" (a width digit, Z zero fill, P a
// plus sign), e.g. "#C12" or "#S3_4Z". A full stop right after a reference
// ends it and goes with it. Anything that is no complete reference stays
// as it is.
#include <string>
#include <string_view>

class cStageWorld;

// The text with every reference replaced; the inserted values are not
// scanned again. The text is Shift-JIS: a "#" that is the second byte of a
// double-byte character is no reference.
std::string SubstituteVariables(const cStageWorld& world, std::string_view text);
