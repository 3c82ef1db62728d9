#include "gui/ManifesteArtwork.h"

const CManifesteArtwork::Entree* CManifesteArtwork::Cherche(int id)
{
    for (int i = 0; i < kNbrEntrees; ++i)
        if (kEntrees[i].id == id) return &kEntrees[i];
    return nullptr;
}
