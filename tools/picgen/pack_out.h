#pragma once
// Packing the drawn pictures into the picture pack.
#include <cstdint>
#include <string>
#include <vector>

namespace picgen {

// Writes the PNG of each picture (empty = left out) as pic/zqdatNN.png under `stage`,
// then packs that folder into `packPath` with fixed member times, so the pack's bytes
// depend only on the pictures. False with a message on any failure.
bool WritePicturePack(const std::vector<std::vector<uint8_t>>& pngs, const std::string& stage,
                      const std::string& packPath);

bool MakeFolder(const std::string& path);

}  // namespace picgen
