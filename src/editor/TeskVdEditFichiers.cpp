// The editor's links to the system: the file dialog for a bank or a sequencer-pattern file, the file-name
// part of a path, the message that tells how a bank import or export went, and the web pages it opens.
//
// Outside input is held to a defined form: a chosen path counts only when absolute, free of control bytes
// and shorter than the name buffer (else the dialog counts as cancelled); every copy is bounded by its
// buffer; only the sound-pack page and the manual's file:// address (percent-encoded) are ever opened,
// through the platform opener, which runs no shell.
#include "editor/TeskVdEdit.h"
#include "editor/TeskVdInterface.h"
#include "gui/FonctionsVST.h"
#include "gui/MessageDialogue.h"
#include "platform/OuvertureAdresse.h"
#include "presets/GestionPreset.h"

#include <cstring>
#include <memory>

namespace
{
constexpr int kChoisi = 1;
constexpr int kAnnule = -1;
constexpr int kAdresseRefusee = -4960;
constexpr int kAdresseNulle = 3;
constexpr const char* kFiltrePresets = "MorvEX Files (*.emvx)|*.emvx|All Files (*.*)|*.*||";
constexpr const char* kFiltreSequences = "MorvEX Seq Files (*.seqvd)|*.seqvd|All Files (*.*)|*.*||";
constexpr const char* kPrefixeFichier = "file://";
constexpr const char* kNonReserves = "-._~/";
constexpr const char kHex[] = "0123456789ABCDEF";
constexpr int kPremierOctetImprimable = 0x20;
constexpr int kOctetSupprime = 0x7f;
constexpr int kBitsQuartet = 4;
constexpr unsigned kMasqueQuartet = 0xf;
constexpr int kTailleEchappement = 3; // "%XY"

bool NonReserve(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           (c != 0 && std::strchr(kNonReserves, c));
}

// Bounded copy of a C string: at most taille - 1 bytes and the terminator.
void Copie(char* dest, const char* src, std::size_t taille)
{
    const std::size_t n = strnlen(src, taille - 1);
    std::memcpy(dest, src, n);
    dest[n] = 0;
}
} // namespace

const char* TeskVdEdit::FiltreDialogue(int type)
{
    return type == kTypePreset ? kFiltrePresets : kFiltreSequences;
}

bool TeskVdEdit::CheminDialogueValide(const char* chemin)
{
    if (!chemin || chemin[0] != '/') return false;
    const std::size_t n = strnlen(chemin, kTailleNom);
    if (n >= static_cast<std::size_t>(kTailleNom)) return false;
    for (std::size_t i = 0; i < n; ++i)
    {
        const auto c = static_cast<unsigned char>(chemin[i]);
        if (c < kPremierOctetImprimable || c == kOctetSupprime) return false;
    }
    return true;
}

int TeskVdEdit::OpenDialogBox(char* out, bool ouvre, int, int type)
{
    if (!Actif() || !frame) return kAnnule;
    mInterface->GetPtInstall();
    char choisi[kTailleNom] = {};
    int r = kAnnule;
    {
        auto boite =
            mFabriqueSelecteurs ? std::make_unique<MBox>(mFabriqueSelecteurs) : std::make_unique<MBox>();
        boite->setFrame(frame);
        r = boite->FichierDialogue(choisi, kTailleNom, ouvre, nullptr, nullptr, FiltreDialogue(type),
                                   nullptr);
    }
    if (r == kChoisi && CheminDialogueValide(choisi))
        Copie(mNom, choisi, kTailleNom);
    else
        r = kAnnule;
    // After a cancel out receives what the name buffer held before.
    if (out) Copie(out, mNom, kTailleNom);
    return r;
}

const char* TeskVdEdit::TexteResultatBanque(bool import, int resultat)
{
    if (!import)
        return resultat == CGestionPreset::kExporte
                   ? kMessageExporte
                   : "The bank could not be written: check that the folder exists, is writable and has room.";
    switch (resultat)
    {
    case CGestionPreset::kImporte: return kMessageImporte;
    case CGestionPreset::kAutreType: return "Nothing was imported: the file holds another kind of presets.";
    case CGestionPreset::kAutreProduit: return "Nothing was imported: the bank comes from another product.";
    case CGestionPreset::kPlusDeNumero: return "The import stopped: no free preset number is left.";
    default: return "Nothing was imported: the file cannot be read, is not a bank or is damaged.";
    }
}

void TeskVdEdit::SignaleResultatBanque(bool import)
{
    if (!Actif() || !frame) return;
    CMessageDialogue::Affiche(frame, TexteResultatBanque(import, mInterface->ResultatBanque()));
}

int TeskVdEdit::CheckNomFichier(char* chemin, char* nom)
{
    if (!chemin || !nom) return 0;
    const char* barre = std::strrchr(chemin, '/');
    Copie(nom, barre ? barre + 1 : chemin, kTailleNomFichier);
    return 1;
}

bool TeskVdEdit::AdresseManuel(const char* chemin, char* adresse, int taille)
{
    if (!adresse || taille <= 0) return false;
    adresse[0] = 0;
    if (!chemin || chemin[0] != '/') return false;
    const std::size_t limite = static_cast<std::size_t>(taille);
    std::size_t n = std::strlen(kPrefixeFichier);
    if (n >= limite) return false;
    std::memcpy(adresse, kPrefixeFichier, n);
    for (const char* p = chemin; *p; ++p)
    {
        const auto c = static_cast<unsigned char>(*p);
        const std::size_t place = NonReserve(c) ? 1 : kTailleEchappement;
        if (n + place >= limite)
        {
            adresse[0] = 0;
            return false;
        }
        if (place == 1)
            adresse[n++] = static_cast<char>(c);
        else
        {
            adresse[n++] = '%';
            adresse[n++] = kHex[c >> kBitsQuartet];
            adresse[n++] = kHex[c & kMasqueQuartet];
        }
    }
    adresse[n] = 0;
    return true;
}

int TeskVdEdit::OuvreManuel()
{
    char adresse[kTailleAdresse];
    if (!Actif() || !AdresseManuel(mInterface->GetPathManuel(), adresse, kTailleAdresse))
        return kAdresseRefusee;
    return OuvrirWebPage(adresse);
}

int TeskVdEdit::OuvrirWebPage(const char* adresse)
{
    if (!adresse) return kAdresseNulle;
    bool connue = std::strcmp(adresse, kPageSons) == 0;
    char manuel[kTailleAdresse];
    if (!connue && Actif() && AdresseManuel(mInterface->GetPathManuel(), manuel, kTailleAdresse))
        connue = std::strcmp(adresse, manuel) == 0;
    if (!connue) return kAdresseRefusee;
    return mOuvreurAdresse ? mOuvreurAdresse(adresse) : OuvreAdresse(adresse);
}
