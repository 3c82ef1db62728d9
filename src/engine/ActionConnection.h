// What GestionConnection does with a route, for each selected voice. A value outside the three is refused
// (nothing happens): the enumerators keep their numbers because the route journal records them as int.
#pragma once

enum class EActionConnection : int
{
    Deconnection = 0, // removes the entries with the id from the destination, then frees the source
    Connection = 1,   // appends an entry (amount 0) to the destination's input
    Amount = 2,       // sets the amount of the entries with the id (source + sub-index)
};
