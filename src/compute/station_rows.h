// Which rows a typed station counts on. The station walk, the length pass,
// the IP division and the drawing all read a typed station by these rules:
// a row the walk stops at (it gets a station of its own, or moves the
// station on by a station distance of its own) takes a typed station in,
// and so does a gate valve, a tee or a branch that the user gave a station:
// the length pass then measures to that row and the next station row from
// it. A typed station on any other row is not used; a reducer is measured
// at its size change, by the row after it, unless it has a station of its
// own.
#pragma once

#include <cstdint>

namespace sayanami {

struct AppState;
struct RouteTable;

// The user typed the row's station number or its plus.
bool HasTypedStation(const RouteTable& t, int32_t r);

// The row the station walk of the stretch whose first row is `first` starts
// at: the row before it where that row has no pipe kind, ends no stretch (the
// row before it has none either) and carries a station the user typed (left
// by deleting the rows after it, or typed on an empty row): its station is the
// stretch's first. Otherwise, or where `first` has a typed station of its
// own, `first` itself.
int32_t StretchWalkStart(const AppState& state, int32_t first);

// A gate valve, tee or branch inside a stretch (not its first row): a
// station typed on it makes it a station row.
bool IsStationAnchorRow(const AppState& state, int32_t r);
// Such a row with a typed station: the length pass measures to it, and the
// station walk stops at it.
bool IsTypedStationAnchor(const AppState& state, int32_t r);
// The row has a typed station that the walk takes in: a row it stops at (a
// station distance of its own) or a typed anchor.
bool TypedStationTakenIn(const AppState& state, int32_t r);

// A gate valve, tee or branch of kind Z right before a row with two station
// distances (not an S-bend), the first of which ends at the row's back: the walk
// gives the row the station between the two distances, as it does without
// a typed station, and a station typed on the row stands for that point.
bool AnchorStandsBeforeSecondDistance(const AppState& state, int32_t r);

// A valve without a first leg and without a bend code before a row whose
// first station distance holds the valve's length: the valve stands at its
// start, its own length before the point between that row's distances.
bool ValveStandsAtItsStart(const RouteTable& t, int32_t r);

// An S-bend under F, DF, UF, B, DB or UB at which the pipe kind changes (the
// kind before it, the joint of a valve's end where a valve stands before
// it): the walk counts its second station distance at its station, unless
// its first leg lies in its first distance already.
bool SBendSecondDistanceCountsAtIt(const AppState& state, int32_t r);

// An S-bend under a slope code ("U" or "D") at route row r: where it begins
// a stretch, the walk does not go on past its station distance as it leaves
// the row; the rows after it count its length themselves.
bool IsSlopeSBend(const RouteTable& t, int32_t r);

// A pipe or cut pipe at route row r with a typed station distance, outside
// a closed slope and without a bend code, whose pipe-centre length the next
// row runs on through (no new length starts after it: a long pipe between
// pipes of its own kind). The walk passes it as a run row: the next row
// counts on from where the typed distance less the centre length up to the
// pipe puts the walk, and the pipe's own station stands the typed distance
// past the station before it.
bool TypedPipeRunsOn(const AppState& state, int32_t r);

// How far (m, along the stations' direction) the stations typed in its
// stretch put the station of route row `row` off the one its lengths give.
double TypedStationOffset(const AppState& app, int32_t row);

// A station in metres as the two columns hold it: a number of intervals and
// a plus from 0 up to, not including, the interval; both carry the sign
// below station 0. A number outside the 16-bit range raises error 6.
struct StationParts {
  int16_t no = 0;
  double plus = 0;
};
StationParts SplitStation(double metres, double interval);

}  // namespace sayanami
