// The component's dynamic symbols: it defines and exports only its two entry points, and needs no part
// of the VST plug-in to load.
#include "commun/FichierTexte.h"

#include <elf.h>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace
{
struct stSymboles
{
    std::set<std::string> definis;
    std::vector<std::string> besoins;
};

// Reads the dynamic symbol table and the needed libraries of a 64-bit ELF object.
bool LitElf(const char* chemin, stSymboles& s)
{
    const std::string octets = LitFichier(chemin);
    if (octets.size() < sizeof(Elf64_Ehdr)) return false;
    const auto* entete = reinterpret_cast<const Elf64_Ehdr*>(octets.data());
    if (entete->e_ident[EI_CLASS] != ELFCLASS64 ||
        entete->e_shoff + static_cast<size_t>(entete->e_shnum) * sizeof(Elf64_Shdr) > octets.size())
        return false;
    const auto* sections = reinterpret_cast<const Elf64_Shdr*>(octets.data() + entete->e_shoff);
    for (int i = 0; i < entete->e_shnum; ++i)
    {
        const Elf64_Shdr& sh = sections[i];
        if (sh.sh_type != SHT_DYNSYM && sh.sh_type != SHT_DYNAMIC) continue;
        const char* textes = octets.data() + sections[sh.sh_link].sh_offset;
        if (sh.sh_type == SHT_DYNSYM)
        {
            const auto* symboles = reinterpret_cast<const Elf64_Sym*>(octets.data() + sh.sh_offset);
            for (size_t k = 0; k < sh.sh_size / sizeof(Elf64_Sym); ++k)
            {
                const Elf64_Sym& sym = symboles[k];
                const int lien = ELF64_ST_BIND(sym.st_info);
                if (sym.st_shndx != SHN_UNDEF && sym.st_name != 0 && (lien == STB_GLOBAL || lien == STB_WEAK))
                    s.definis.insert(textes + sym.st_name);
            }
        }
        else
        {
            const auto* dynamique = reinterpret_cast<const Elf64_Dyn*>(octets.data() + sh.sh_offset);
            for (size_t k = 0; k < sh.sh_size / sizeof(Elf64_Dyn); ++k)
                if (dynamique[k].d_tag == DT_NEEDED) s.besoins.push_back(textes + dynamique[k].d_un.d_val);
        }
    }
    return true;
}
} // namespace

TEST(AudioUnitSymboles, OnlyTheTwoEntryPointsAreExported)
{
    stSymboles s;
    ASSERT_TRUE(LitElf(MORVEX_COMPOSANT_AU, s));
    EXPECT_EQ(s.definis, (std::set<std::string>{"WrapperAuEntry", "WrapperAuFactory"}));
    ASSERT_FALSE(s.besoins.empty());
    for (const std::string& b : s.besoins)
        EXPECT_EQ(b.find("morvEX"), std::string::npos) << b;
    // The path ends in the bundle's layout.
    EXPECT_NE(std::string(MORVEX_COMPOSANT_AU)
                  .find("morvEX II player AU.component/Contents/x86_64-linux/morvEX II player AU.so"),
              std::string::npos);
}
