// The harness over the fake plug-in, which records every call the component makes of it.
#pragma once

#include "AuFixture.h"
#include "faux/CompteursFaux.h"

class FauxFixture : public AuFixture
{
protected:
    void SetUp() override
    {
        AuFixture::SetUp();
        InstalleVst(MORVEX_FAUX_PLUGIN);
        // The same loaded object as the component's binding: the harness reads its record.
        mFaux = dlopen(CheminVstInstalle().c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(mFaux, nullptr) << dlerror();
        auto compteurs = reinterpret_cast<CompteursFauxProc>(dlsym(mFaux, "CompteursFaux"));
        ASSERT_NE(compteurs, nullptr);
        mC = compteurs();
    }

    // The dispatcher calls of one opcode since `depuis`.
    std::vector<stAppelFaux> Appels(VstInt32 opcode, int depuis = 0) const
    {
        std::vector<stAppelFaux> r;
        for (int i = depuis; i < mC->nombreAppels; ++i)
            if (mC->appels[i].opcode == opcode) r.push_back(mC->appels[i]);
        return r;
    }
    // The plug-in's host callback, as the plug-in calls it.
    VstIntPtr AppelleHote(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr,
                          float opt = 0.0f) const
    {
        return mC->hote(mC->dernierEffet, opcode, index, value, ptr, opt);
    }

    void* mFaux = nullptr;
    stCompteursFaux* mC = nullptr;
};
