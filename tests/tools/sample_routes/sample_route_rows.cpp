#include "tools/sample_routes/sample_route_rows.h"

namespace sayanami::samples {

namespace {

// Row builders, named after what the engineer types.
TypedRow Fitting(const char16_t* kind, double dia, const char16_t* code,
                 const char16_t* bend = u"") {
  TypedRow r;
  r.kind = kind;
  r.diameter = dia;
  r.code = code;
  r.bend = bend;
  return r;
}

TypedRow Pipes(const char16_t* kind, double dia, int count) {
  TypedRow r = Fitting(kind, dia, u"1");
  r.length1 = count;
  r.length1Typed = true;
  return r;
}

TypedRow Cut(const char16_t* kind, double dia, double length) {
  TypedRow r = Fitting(kind, dia, u"2");
  r.length2 = length;
  r.length2Typed = true;
  return r;
}

// A cut pipe typed as 乙切管 (spigots at both ends).
TypedRow CutSpigots(const char16_t* kind, double dia, double length) {
  TypedRow r = Cut(kind, dia, length);
  r.code = u"3";
  return r;
}

TypedRow At(TypedRow r, int16_t stationNo, double plus) {
  r.stationTyped = true;
  r.stationNo = stationNo;
  r.plus = plus;
  return r;
}

TypedRow Distance(TypedRow r, double stationLen) {
  r.stationLen = stationLen;
  return r;
}

TypedRow SectionBreak() {
  TypedRow r;
  r.sectionBreak = true;
  return r;
}

// A ductile-iron NS main of φ150 from a gate valve at No.0, with bends, an
// S-bend under a culvert, a hydrant, a tee for a φ75 branch, an air valve, a
// second gate valve, a reducer to φ100 and a cap; a liner (R) stands wherever
// a fitting's spigot enters a pipe socket. The 22½° bend carries the station
// distance of the survey. The branch follows as a second stretch after a
// section break, starting at the tee's station.
SampleRoute NsMain() {
  SampleRoute s;
  s.title = u"NS形配水本管";
  s.stationInterval = 20;
  s.rows = {
      At(Fitting(u"Z", 150, u"VN"), 0, 0),
      Fitting(u"NS", 150, u"R"),
      Pipes(u"NS", 150, 2),
      Cut(u"NS", 150, 3250),
      Fitting(u"NS", 150, u"45"),
      Fitting(u"NS", 150, u"R"),
      Pipes(u"NS", 150, 3),
      Cut(u"NS", 150, 2140),
      Fitting(u"NS", 150, u"H"),
      Fitting(u"NS", 150, u"R"),
      Pipes(u"NS", 150, 3),
      Distance(Fitting(u"NS", 150, u"22"), 15400),
      Fitting(u"NS", 150, u"R"),
      Pipes(u"NS", 150, 2),
      Fitting(u"NS", 150, u"SB300"),
      Fitting(u"NS", 150, u"R"),
      Pipes(u"NS", 150, 2),
      Cut(u"NS", 150, 1820),
      Fitting(u"NS", 150, u"T75"),
      Fitting(u"NS", 150, u"R"),
      Pipes(u"NS", 150, 4),
      Fitting(u"NS", 150, u"A"),
      Fitting(u"NS", 150, u"R"),
      Pipes(u"NS", 150, 2),
      Fitting(u"NS", 150, u"90"),
      Fitting(u"NS", 150, u"R"),
      Pipes(u"NS", 150, 2),
      Cut(u"NS", 150, 2480),
      Fitting(u"Z", 150, u"VN"),
      Fitting(u"NS", 150, u"R"),
      Pipes(u"NS", 150, 1),
      Fitting(u"NS", 150, u"US100"),
      Fitting(u"NS", 100, u"R"),
      Pipes(u"NS", 100, 3),
      Cut(u"NS", 100, 1650),
      Fitting(u"NS", 100, u"B"),
      SectionBreak(),
      At(Fitting(u"Z", 75, u"VN"), 3, 10.29),
      Fitting(u"NS", 75, u"R"),
      Pipes(u"NS", 75, 2),
      Fitting(u"NS", 75, u"45"),
      Fitting(u"NS", 75, u"R"),
      Pipes(u"NS", 75, 2),
      Cut(u"NS", 75, 2730),
      Fitting(u"NS", 75, u"B"),
  };
  return s;
}

// A polyethylene main of φ100 (electrofusion joints) from a gate valve, with
// EF bends, a hydrant, an EF tee, an EF reducer to φ75, an air valve and an
// EF cap at the end.
SampleRoute PolyethyleneMain() {
  SampleRoute s;
  s.title = u"ポリエチレン配水管";
  s.stationInterval = 20;
  // Plain-ended pipes: an EF socket (PS) joins every two spigot ends.
  s.rows = {
      At(Fitting(u"Z", 100, u"VP"), 0, 0),
      Fitting(u"P", 100, u"PS"),
      Pipes(u"P", 100, 3),
      Fitting(u"P", 100, u"PS"),
      CutSpigots(u"P", 100, 2360),
      Fitting(u"P", 100, u"45"),
      Pipes(u"P", 100, 4),
      Fitting(u"P", 100, u"PS"),
      Fitting(u"P", 100, u"H"),
      Fitting(u"P", 100, u"PS"),
      Pipes(u"P", 100, 3),
      Fitting(u"P", 100, u"PS"),
      CutSpigots(u"P", 100, 1480),
      Fitting(u"P", 100, u"PS"),
      Fitting(u"P", 100, u"T75"),
      Fitting(u"P", 100, u"PS"),
      Pipes(u"P", 100, 2),
      Fitting(u"P", 100, u"90"),
      Pipes(u"P", 100, 2),
      Fitting(u"P", 100, u"PS"),
      CutSpigots(u"P", 100, 3120),
      Fitting(u"P", 100, u"PS"),
      Fitting(u"P", 100, u"K75"),
      Fitting(u"P", 75, u"PS"),
      Pipes(u"P", 75, 2),
      Fitting(u"P", 75, u"PS"),
      Fitting(u"P", 75, u"A"),
      Fitting(u"P", 75, u"PS"),
      Pipes(u"P", 75, 1),
      Fitting(u"P", 75, u"PS"),
      CutSpigots(u"P", 75, 2650),
      Fitting(u"P", 75, u"B"),
  };
  return s;
}

// A PVC main (rubber-ring joints) of φ100 with RR bends, a hydrant, a tee
// for a φ50 service branch, a reducer to φ75 and a cap. The RR fittings
// have sockets at both ends: the pipes after a fitting are laid with the
// spigot towards it (a negative size), and the run into the next fitting
// ends with a cut pipe with two spigots (乙切管).
SampleRoute PvcMain() {
  SampleRoute s;
  s.title = u"塩ビ配水管";
  s.stationInterval = 20;
  s.rows = {
      At(Pipes(u"V", 100, 3), 0, 0), Cut(u"V", 100, 2870),        Fitting(u"V", 100, u"45"),
      Pipes(u"V", -100, 4),          CutSpigots(u"V", 100, 1210), Fitting(u"V", 100, u"H"),
      Pipes(u"V", -100, 3),          CutSpigots(u"V", 100, 2560), Fitting(u"V", 100, u"22"),
      Pipes(u"V", -100, 2),          CutSpigots(u"V", 100, 1940), Fitting(u"V", 100, u"T50"),
      Pipes(u"V", -100, 3),          CutSpigots(u"V", 100, 3330), Fitting(u"V", 100, u"K75"),
      Pipes(u"V", -75, 2),           CutSpigots(u"V", 75, 2210),  Fitting(u"V", 75, u"B"),
  };
  return s;
}

}  // namespace

const std::vector<SampleRoute>& SampleRoutes() {
  static const std::vector<SampleRoute> routes = {NsMain(), PolyethyleneMain(), PvcMain()};
  return routes;
}

}  // namespace sayanami::samples
