// The interface through which the editor and the GUI proxy call the plug-in.
#pragma once

class CTeskVdFonctions
{
public:
    virtual ~CTeskVdFonctions() = default;
};
