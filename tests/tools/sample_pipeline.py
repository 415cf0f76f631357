#!/usr/bin/env python3
"""The whole pipeline on every sample route of data/samples, through the
headless driver: open (every row re-derived), the station calculation, the
material table with its cut-pipe schedule, both printouts (their page
recordings), both workbooks and the CAD file. Each output is compared with
its expected file under tests/fixtures/expected/; the CAD file is also read
by the strict reader (jwc_strict.py) and the workbooks are read back
(workbook_readback.py --dump).

usage: sample_pipeline.py DRIVER DATA_DIR EXPECTED_DIR OUT_DIR [--regenerate]

With --regenerate the expected files are written instead of compared
(scripts/make_expected_pipeline.sh); read every change before committing it.
"""
import difflib
import shutil
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import jwc_strict  # noqa: E402
import workbook_readback  # noqa: E402

SAMPLES = [("ns", "NS形配水本管.SNM"), ("pe", "ポリエチレン配水管.SNM"), ("vp", "塩ビ配水管.SNM")]


def steps(data, sample, out):
    return ["load-data", str(data), "open", str(sample),
            "recalc-stations", "print-route",
            "materials", "list", "print-materials", "print-schedule",
            "print-input", "1", "last", "colour",
            "print-material", "1", "last",
            "export-input", str(out / "input.xlsx"), "colour",
            "export-quantities", str(out / "quantities.xlsx"), "list",
            "convert", str(out)]


def outputs(driver, data, tag, sample, out):
    """The pipeline's outputs of one sample route: name -> bytes."""
    shutil.rmtree(out, ignore_errors=True)
    out.mkdir(parents=True)
    run = subprocess.run([driver] + steps(data, data / "samples" / sample, out), capture_output=True)
    if run.returncode != 0:
        raise SystemExit("%s: driver exit %d: %s" % (tag, run.returncode, run.stderr.decode(errors="replace")))
    # The run's own folders are not part of the result.
    text = run.stdout.replace(str(out).encode(), b"{OUT}").replace(str(data).encode(), b"{DATA}")
    return {
        "pipeline_%s.txt" % tag: text,
        "pipeline_%s_input.tsv" % tag: workbook_readback.dump(out / "input.xlsx").encode(),
        "pipeline_%s_quantities.tsv" % tag: workbook_readback.dump(out / "quantities.xlsx").encode(),
        "pipeline_%s_drawing.TXT" % tag: (out / "ZTEMP.TXT").read_bytes(),
    }


def main(argv):
    driver, expected_dir, out_dir = argv[1], Path(argv[3]), Path(argv[4])
    regenerate = "--regenerate" in argv[5:]
    # The driver runs in a copy of the data set.
    data = out_dir / "data"
    shutil.rmtree(data, ignore_errors=True)
    shutil.copytree(argv[2], data)
    failures = []
    for tag, sample in SAMPLES:
        got = outputs(driver, data, tag, sample, out_dir / tag)
        cad = "pipeline_%s_drawing.TXT" % tag
        errors = jwc_strict.Reader(cad).read(got[cad])
        failures.extend(errors)
        for name, data_bytes in got.items():
            path = expected_dir / name
            if regenerate:
                path.write_bytes(data_bytes)
                continue
            want = path.read_bytes() if path.exists() else b""
            if want != data_bytes:
                diff = difflib.unified_diff(want.decode("cp932" if name.endswith(".TXT") else "utf-8",
                                                        errors="replace").splitlines(),
                                            data_bytes.decode("cp932" if name.endswith(".TXT") else "utf-8",
                                                              errors="replace").splitlines(),
                                            "expected/" + name, "got", lineterm="", n=1)
                failures.append("%s differs:\n%s" % (name, "\n".join(list(diff)[:40])))
        print("%s: %s" % (tag, "regenerated" if regenerate else "compared"))
    for f in failures:
        print("FAILED:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
