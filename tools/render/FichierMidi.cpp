#include "render/FichierMidi.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>

namespace
{
struct stEvenementBrut
{
    std::uint64_t tick;
    int ordre;
    bool tempo;
    std::uint32_t microsecondesParNoire;
    unsigned char statut, d1, d2;
};

class CLecteur
{
public:
    CLecteur(const std::vector<unsigned char>& o, std::size_t debut, std::size_t fin) : mO(o), mPos(debut), mFin(fin) {}
    bool Fini() const { return mPos >= mFin; }
    bool Octet(unsigned char& c)
    {
        if (mPos >= mFin)
            return false;
        c = mO[mPos++];
        return true;
    }
    bool Variable(std::uint32_t& v)
    {
        v = 0;
        for (int i = 0; i < 4; ++i)
        {
            unsigned char c;
            if (!Octet(c))
                return false;
            v = (v << 7) | (c & 0x7F);
            if (!(c & 0x80))
                return true;
        }
        return false;
    }
    bool Saute(std::uint32_t n)
    {
        if (n > mFin - mPos)
            return false;
        mPos += n;
        return true;
    }
    std::size_t Position() const { return mPos; }

private:
    const std::vector<unsigned char>& mO;
    std::size_t mPos;
    std::size_t mFin;
};

std::uint32_t Lit32(const std::vector<unsigned char>& o, std::size_t p)
{
    return (std::uint32_t(o[p]) << 24) | (std::uint32_t(o[p + 1]) << 16) | (std::uint32_t(o[p + 2]) << 8) | o[p + 3];
}
} // namespace

bool LectureFichierMidi(const std::string& chemin, std::vector<stMessageDate>& messages, std::string& erreur)
{
    std::ifstream f(chemin, std::ios::binary);
    if (!f)
    {
        erreur = "cannot open " + chemin;
        return false;
    }
    std::vector<unsigned char> o((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (o.size() < 14 || std::string(o.begin(), o.begin() + 4) != "MThd")
    {
        erreur = "not a MIDI file";
        return false;
    }
    const std::uint32_t longueurEntete = Lit32(o, 4);
    const int division = (o[12] << 8) | o[13];
    if (division <= 0 || (division & 0x8000))
    {
        erreur = "unsupported time division";
        return false;
    }
    std::vector<stEvenementBrut> bruts;
    std::size_t p = 8 + static_cast<std::size_t>(longueurEntete);
    int ordre = 0;
    while (p + 8 <= o.size())
    {
        const std::string type(o.begin() + static_cast<long>(p), o.begin() + static_cast<long>(p + 4));
        const std::uint32_t longueur = Lit32(o, p + 4);
        const std::size_t debut = p + 8;
        const std::size_t fin = std::min<std::size_t>(o.size(), debut + longueur);
        p = fin;
        if (type != "MTrk")
            continue;
        CLecteur l(o, debut, fin);
        std::uint64_t tick = 0;
        unsigned char courant = 0;
        while (!l.Fini())
        {
            std::uint32_t delta;
            unsigned char c;
            if (!l.Variable(delta) || !l.Octet(c))
                break;
            tick += delta;
            if (c == 0xFF)
            {
                unsigned char meta;
                std::uint32_t n;
                if (!l.Octet(meta) || !l.Variable(n))
                    break;
                if (meta == 0x51 && n == 3)
                {
                    unsigned char a, b, d;
                    if (!l.Octet(a) || !l.Octet(b) || !l.Octet(d))
                        break;
                    bruts.push_back({tick, ordre++, true, (std::uint32_t(a) << 16) | (std::uint32_t(b) << 8) | d, 0, 0, 0});
                }
                else if (!l.Saute(n))
                    break;
                continue;
            }
            if (c == 0xF0 || c == 0xF7)
            {
                std::uint32_t n;
                if (!l.Variable(n) || !l.Saute(n))
                    break;
                continue;
            }
            unsigned char d1 = 0, d2 = 0;
            if (c & 0x80)
            {
                courant = c;
                if (!l.Octet(d1))
                    break;
            }
            else
            {
                if (!courant)
                    break;
                d1 = c;
            }
            const int genre = courant & 0xF0;
            if (genre != 0xC0 && genre != 0xD0 && !l.Octet(d2))
                break;
            bruts.push_back({tick, ordre++, false, 0, courant, static_cast<unsigned char>(d1 & 0x7F),
                             static_cast<unsigned char>(d2 & 0x7F)});
        }
    }
    std::stable_sort(bruts.begin(), bruts.end(), [](const stEvenementBrut& a, const stEvenementBrut& b)
                     { return a.tick < b.tick; });
    double secondes = 0.0;
    std::uint64_t dernierTick = 0;
    double secondesParTick = 0.5 / division;
    for (const auto& e : bruts)
    {
        secondes += static_cast<double>(e.tick - dernierTick) * secondesParTick;
        dernierTick = e.tick;
        if (e.tempo)
            secondesParTick = (e.microsecondesParNoire / 1e6) / division;
        else
            messages.push_back({secondes, e.statut, e.d1, e.d2});
    }
    return true;
}
