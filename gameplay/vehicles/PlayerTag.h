#pragma once
// Every object of the player's car carries this tag; flags, way markers and death boxes
// recognise the car by it.

inline constexpr const char* kPlayerTag = "Player";
