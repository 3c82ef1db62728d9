#include "gui/MBox.h"

#include "gui/MessageDialogue.h"

#include <cstring>
#include <vstgui/lib/cfileselector.h>

using namespace VSTGUI;

namespace
{
const char* const kTitre = "Choose a Teskwerk Bank File";

class SelecteurVstgui : public ISelecteurFichiers
{
public:
    explicit SelecteurVstgui(CNewFileSelector* s) : selecteur(s) {}
    ~SelecteurVstgui() override { selecteur->forget(); }
    void setTitle(const char* titre) override { selecteur->setTitle(titre); }
    void setAllowMultiFileSelection(bool multiple) override
    {
        selecteur->setAllowMultiFileSelection(multiple);
    }
    bool runModal() override { return selecteur->runModal(); }
    int getNumSelectedFiles() override { return static_cast<int>(selecteur->getNumSelectedFiles()); }
    const char* getSelectedFile(int index) override
    {
        return index >= 0 ? selecteur->getSelectedFile(static_cast<uint32_t>(index)) : nullptr;
    }

private:
    CNewFileSelector* selecteur;
};
} // namespace

MBox::MBox()
    : fabrique(
          [](CFrame* f, bool ouvrir) -> std::unique_ptr<ISelecteurFichiers>
          {
              CNewFileSelector* s = CNewFileSelector::create(f, ouvrir ? CNewFileSelector::kSelectFile
                                                                       : CNewFileSelector::kSelectSaveFile);
              if (!s) return nullptr;
              return std::make_unique<SelecteurVstgui>(s);
          })
{
}

MBox::~MBox() = default; // a selector still held is released with it

// No selector could run (on this platform: neither zenity nor kdialog installed): the user is told, rather
// than the dialog silently doing nothing.
int MBox::SansSelecteur()
{
    CMessageDialogue::Affiche(frame, kMessageSansSelecteur);
    return kSansSelecteur;
}

bool MBox::Copie(char* path, int taille, const char* chemin)
{
    if (!path || !chemin || taille <= 0) return false;
    const std::size_t n = std::strlen(chemin);
    if (n >= static_cast<std::size_t>(taille)) return false;
    std::memcpy(path, chemin, n + 1);
    return true;
}

int MBox::FichierDialogue(char* path, int taille, bool ouvrir, const char*, const char*, const char*,
                          const char*)
{
    std::unique_ptr<ISelecteurFichiers> s = fabrique ? fabrique(frame, ouvrir) : nullptr;
    if (!s) return SansSelecteur();
    s->setTitle(kTitre);
    if (!s->runModal()) return SansSelecteur();
    const int n = s->getNumSelectedFiles();
    return n > 0 && Copie(path, taille, s->getSelectedFile(n - 1)) ? 1 : -1;
}

int MBox::FichierDialogueMultiple(bool ouvrir, const char*, const char*, const char*, const char*)
{
    selecteur.reset();
    nombre = 0;
    std::unique_ptr<ISelecteurFichiers> s = fabrique ? fabrique(frame, ouvrir) : nullptr;
    if (!s) return SansSelecteur();
    s->setTitle(kTitre);
    s->setAllowMultiFileSelection(true);
    if (!s->runModal()) return SansSelecteur();
    nombre = s->getNumSelectedFiles();
    if (nombre <= 0)
    {
        nombre = 0;
        return -1;
    }
    selecteur = std::move(s);
    return nombre;
}

void MBox::GetPathDialogueMultiple(char* path, int taille, int index)
{
    if (selecteur && index >= 0 && index < nombre) Copie(path, taille, selecteur->getSelectedFile(index));
}

void MBox::ReleaseDialogueMultiple()
{
    selecteur.reset();
    nombre = 0;
}
