#pragma once
// The face of a card that has no picture of its own (a teacher's card without one, or whose
// picture cannot be read): a picture of its group's colour and pattern, art/faces/face_N, with
// the card's name written large over it. The faces are made by scripts/art/make_faces.py, one for
// each group of the shipped deck, in the order kept here.
#include <string>
#include <vector>

// The shipped deck's groups, in the order of their faces.
const std::vector<std::string>& GeneratedFaceGroups();

// The face of `group`, whose deck holds the groups `deckGroups` (in the deck's order, repeats
// allowed). A shipped group has its own; any other group takes one by a stable hash of its name,
// moved on to the next face that no shipped group of the deck and no earlier group of it has
// taken while any is left, so that the groups of one deck differ by colour as far as they can.
int GeneratedFaceIndex(const std::string& group, const std::vector<std::string>& deckGroups);

// The face's asset name: "art/faces/face_3".
std::string GeneratedFaceAsset(int index);
