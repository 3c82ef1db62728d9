// The validators of typed texts, and the two captions a typed tag value gives a browser menu.
//
// A validator only answers: a refused text is dropped by its caller without a message. Each byte is
// compared as it stands, so the bytes 128 to 255 (non-ASCII letters) are in no accepted set.
#include "editor/TeskVdEdit.h"
#include "editor/TeskVdInterface.h"
#include "gui/Choix.h"

#include <cstring>
#include <vstgui/lib/controls/ctextedit.h>

using namespace VSTGUI;

namespace
{
constexpr const char* kTexteAucun = "None";
constexpr const char* kSeparateursArp = "- ,";
constexpr const char* kPonctuationNom = "_()+- /&";
constexpr int kChiffresArpMax = 2;
constexpr int kValeurArpMax = 12;
constexpr int kDecimal = 10;
constexpr const char kSymbolesArp[] = "0123456789abc";
// The field codes of a preset's tags, as the plug-in numbers them.
enum eChamp
{
    kChampBanque = 0,
    kChampAuteur = 1,
    kChampProjet = 2,
    kChampFeeling = 4,
    kChampGenre = 5,
    kChampType = 6
};

bool Chiffre(char c)
{
    return c >= '0' && c <= '9';
}

bool Lettre(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The length of texte when it is at most max, else max + 1 (the text is not read further).
std::size_t Longueur(const char* texte, int max)
{
    return strnlen(texte, static_cast<std::size_t>(max) + 1);
}
} // namespace

bool TeskVdEdit::checkName(const char* texte, int max)
{
    if (!texte || max <= 0 || Longueur(texte, max) > static_cast<std::size_t>(max)) return false;
    for (int i = 0; i < max; ++i)
    {
        const char c = texte[i];
        if (c == 0) return i > 0;
        if (!Lettre(c) && !Chiffre(c) && !std::strchr(kPonctuationNom, c)) return false;
    }
    return false;
}

bool TeskVdEdit::checkNumMIDI(const char* texte, int max)
{
    if (!texte || max <= 0 || Longueur(texte, max) > static_cast<std::size_t>(max)) return false;
    if (std::strcmp(texte, kTexteAucun) == 0) return true;
    // Digits and minus signs, with at least one digit: "-" alone names no controller.
    bool chiffre = false;
    for (int i = 0; i < max; ++i)
    {
        const char c = texte[i];
        if (c == 0) return i > 0 && chiffre;
        if (Chiffre(c))
            chiffre = true;
        else if (c != '-')
            return false;
    }
    return false;
}

bool TeskVdEdit::checkSequenceARP(const char* in, char* out, int max)
{
    if (!out) return false;
    out[0] = 0;
    if (!in || max < 0) return false;
    int ecrits = 0;
    int valeur = 0;
    int chiffres = 0;
    // Appends the current number's symbol; false when it is above 12 or out is full.
    auto emet = [&]()
    {
        if (chiffres == 0) return true;
        if (valeur > kValeurArpMax || ecrits + 1 > max) return false;
        out[ecrits++] = kSymbolesArp[valeur];
        out[ecrits] = 0;
        valeur = chiffres = 0;
        return true;
    };
    for (std::size_t i = 0;; ++i)
    {
        const char c = in[i];
        if (Chiffre(c))
        {
            if (++chiffres > kChiffresArpMax) return false;
            valeur = valeur * kDecimal + (c - '0');
        }
        else if (c != 0 && std::strchr(kSeparateursArp, c))
        {
            if (!emet()) return false;
        }
        else if (c == 0)
            return i > 0 && emet();
        else
            return false;
    }
}

void TeskVdEdit::ModifMenuMultiple(CChoix* menu)
{
    if (!Actif() || !menu) return;
    const int dernier = static_cast<int>(menu->getNbEntries()) - 1;
    menu->setEntry(dernier, mNom, 1);
    menu->setCurrent(dernier, true);
}

void TeskVdEdit::ModifMenuInfo(CChoix* menu, int champ, char* texte)
{
    // Only a text a stored tag can hold reaches the library.
    if (!Actif() || !menu || !checkName(texte, kTailleChamp)) return;
    const int k = mTypeBrowser;
    switch (champ)
    {
    case kChampBanque: mInterface->ChangeNomBanque(k, texte); break;
    case kChampAuteur: mInterface->ChangeNomAuteur(k, texte); break;
    case kChampProjet: mInterface->ChangeNomProjet(k, texte); break;
    case kChampFeeling: mInterface->ChangeNomFeeling(k, texte); break;
    case kChampGenre: mInterface->ChangeNomGenre(k, texte); break;
    case kChampType: mInterface->ChangeNomType(k, texte); break;
    default: break;
    }
    const int position = mInterface->RetourneNbrListeChamp(k, champ);
    menu->setEntry(position, texte, 1);
    menu->setCurrent(position, true);
}

bool TeskVdEdit::PrendTexte(CControl* controle)
{
    auto* edit = dynamic_cast<CTextEdit*>(controle);
    if (!edit) return false;
    const UTF8String& texte = edit->getText();
    // The buffer holds 255 bytes and the terminator: a longer text is refused, never cut.
    if (texte.length() >= kTailleNom) return false;
    std::memcpy(mNom, texte.data(), texte.length());
    mNom[texte.length()] = 0;
    return true;
}
