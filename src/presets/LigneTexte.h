// The text-line format shared by every text file of the instrument: "!", a key, "#", values each
// followed by "#", a line feed. The token readers of the preset library, number conversions in the
// "C" convention whatever the locale, the text sanitiser of stored names and tags, and a line writer.
#pragma once

#include <cstddef>
#include <cstdio>

class CLigneTexte
{
public:
    static constexpr int kTailleJetonNombre = 100; // token limit of the number readers
    static constexpr int kTailleCommentaire = 64;
    static constexpr int kTailleLigne = 512;

    // --- token readers; each returns 1 once the end of the file (or a zero byte) was reached, else 0
    // The next token, at most max-1 characters, terminated in out (max bytes). "#", "!", CR and LF
    // before it are skipped; control bytes are dropped but begin the token; "#", CR or LF after its
    // start end it and are consumed. A token that reaches max characters loses its max-th character.
    static int LectureChaine(FILE* fichier, char* out, int max);
    // The plug-in's twin of LectureChaine: keeps up to `garde` characters (out holds garde+1), the
    // garde-th ending the token and the rest of a longer one coming back as the next token; control
    // bytes and zero bytes are stored (a zero byte ends the text, reading goes on to the delimiter);
    // only the end of the file ends reading.
    static int LectureChaineBrute(FILE* fichier, char* out, int garde);
    // The next token converted like atoi / atof in the "C" convention. A token holding NaN, an
    // infinity or a number beyond the type's range stores 0.
    static int LectureEntier(FILE* fichier, int* out);
    static int LectureFloat(FILE* fichier, float* out);
    // A free comment of up to 64 bytes (out holds 65), every byte but "#" and "!" stored.
    static int LectureChaineCommentaires(FILE* fichier, char* out);
    // One whole line "!key#value#...": the key into cle, the first value into valeur (both cut to
    // their size minus one, "!" and control bytes dropped), the rest of the line consumed and ignored.
    // *avecValeur says whether the line had a value field at all ("!KEY##" has an empty one). Returns 1
    // when the end of the file or a zero byte ended the line before its line feed, else 0.
    static int LectureLigne(FILE* fichier, char* cle, int tailleCle, char* valeur, int tailleValeur,
                            bool* avecValeur = nullptr);

    // --- conversions of a token. Leading blanks are skipped, an optional sign and the longest number
    // prefix are taken, a text without a number gives 0. They return false, leaving *out unchanged,
    // when the number is NaN, infinite or out of the type's range: such a value counts as missing.
    static bool ConvertitEntier(const char* texte, int* out);
    static bool ConvertitFlottant(const char* texte, float* out);

    // --- stored texts
    // The characters that a stored text may hold (state/CaracteresTexte.h).
    static bool CaractereAccepte(unsigned char c);
    // Copies src into dest (taille bytes, taille >= 1) keeping only accepted characters and cutting it
    // to taille-1 characters, so that no stored text can break a line or fail the chunk's text check.
    // The rest of the field is cleared.
    static void NettoieTexte(char* dest, const char* src, std::size_t taille);

    // --- line writer: formats one whole line, then writes exactly its length
    CLigneTexte() = default;
    // Starts a line "!key#"; the MIDI map's lines start with the key itself (sansMarque).
    CLigneTexte& Cle(const char* cle, bool sansMarque = false);
    // Starts a line whose key is a word and a running number: "!SEQUENCEUR12#".
    CLigneTexte& CleNumero(const char* cle, int numero);
    // A text value: "#", "!", CR, LF and control bytes are left out, an empty text is written "-".
    CLigneTexte& Texte(const char* valeur);
    // An integer value with at least `chiffres` digits ("%d", "%.2d", "%.4d", "%.6d").
    CLigneTexte& Entier(long valeur, int chiffres = 1);
    // A float in exponent form with six decimals, as "%e" in the "C" locale: 2 gives 2.000000e+00.
    CLigneTexte& Flottant(double valeur);
    // A float with a fixed number of decimals, as "%.2f" in the "C" locale.
    CLigneTexte& Fixe(double valeur, int decimales);
    // Ends the line with its line feed and writes it; false when the line did not fit or the stream
    // failed. The writer is then ready for the next line.
    bool Ecrit(FILE* fichier);

    const char* Ligne() const { return mLigne; }
    std::size_t Longueur() const { return mLongueur; }

private:
    void Ajoute(const char* texte, std::size_t n);
    void AjouteCaractere(char c) { Ajoute(&c, 1); }

    char mLigne[kTailleLigne] = {};
    std::size_t mLongueur = 0;
    bool mDebordement = false;
};
