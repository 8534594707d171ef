/*
 * Fills the sprite handle table at start-up: whole pictures are read from one pack, two grids and
 * a table of rectangles are cut from them, and a blank screen-sized image is added. LoadPictures
 * must succeed first, because the cuts take their source handles from the array it fills. Drawing
 * code then gets the images by sprite id through GetSpriteHandle.
 */
#include "foundation/graphics.h"

#include <cstdio>

#include "foundation/da_archive.h"
#include "foundation/sprite_cut_table.h"
#include "foundation/system.h"
#include "platform/kit.h"

int32_t SpriteHandleTable[kSpriteHandleCount];

namespace {

constexpr const char* kPicturePack = "dat/zq00.dat";

// Every picture but 1 and 2; 0 or -1 after the box.
int LoadPictures(int* pictures) {
    DaArchive pack;
    if (OpenStartUpPack(&pack, kPicturePack) != 0) return -1;
    for (int i = 0; i < kPictureCount; ++i) {
        // Marks the pictures that are skipped, so the array holds no uninitialised handle.
        pictures[i] = -1;
        if (!IsPictureLoaded(i)) continue;
        char member[32];
        std::snprintf(member, sizeof member, "pic\\zqdat%02d.png", i);
        const unsigned char* data = nullptr;
        int size = 0;
        if (FindStartUpMember(&pack, kPicturePack, member, &data, &size) != 0) return -1;
        pictures[i] = CreateImageFromMemory(data, size, nullptr, 0, 1, 0);
        if (pictures[i] == -1) {
            ReportStartUpFailure(kPicturePack, member);
            return -1;
        }
        DrawLoadingScreen();
    }
    pack.Close();
    return 0;
}

// A grid of square sprites of picture 0, row by row, the loading screen
// after each row.
void CutGrid(int firstSprite, int count, int columns, int size, int originX, int originY,
             int picture0) {
    // Only whole rows are cut: 10 sprites in 4 columns would give 8, so count has to be a multiple
    // of columns.
    for (int r = 0; r < count / columns; ++r) {
        for (int c = 0; c < columns; ++c) {
            SpriteHandleTable[firstSprite + columns * r + c] =
                CreateSubImage(originX + size * c, originY + size * r, size, size, picture0);
        }
        DrawLoadingScreen();
    }
}

void CutTableSprites(const int* pictures) {
    for (int row = 0; row < kSpriteCutRows + 1 && row < kSpriteCutMaxRows; ++row) {
        const SpriteCut& cut = SpriteCutTable[row];
        // A negative picture number ends the table before the row limits do.
        if (cut.picture < 0) break;
        // A row naming a picture that is not loaded (1 and 2) has no source;
        // its id keeps no image.
        if (IsPictureLoaded(cut.picture) && cut.spriteId >= 0 && cut.spriteId < kSpriteScreenCapture) {
            SpriteHandleTable[cut.spriteId] =
                CreateSubImage(cut.x, cut.y, cut.width, cut.height, pictures[cut.picture]);
        }
        DrawLoadingScreen();
    }
}

}  // namespace

int GetSpriteHandle(int spriteId) {
    if (spriteId < 0 || spriteId >= kSpriteHandleCount) return -1;
    return SpriteHandleTable[spriteId];
}

int LoadGraphics() {
    SetColorKey(0, 255, 0);
    DrawLoadingScreen();
    // Only a local: the whole-picture handles are not kept once the sprites are cut.
    int pictures[kPictureCount];
    if (LoadPictures(pictures) != 0) return -1;
    CutGrid(kGlyphFirstSprite, kGlyphCount, kGlyphColumns, kGlyphSize, kGlyphOriginX,
            kGlyphOriginY, pictures[0]);
    CutGrid(kSpriteCellBase, kCellCount, kCellColumns, kCellSize, kCellOriginX, kCellOriginY,
            pictures[0]);
    CutTableSprites(pictures);
    // CutTableSprites refuses ids from this one up, so no table row can take the slot.
    SpriteHandleTable[kSpriteScreenCapture] = CreateBlankImage(GetScreenWidth(), GetScreenHeight());
    return 0;
}
