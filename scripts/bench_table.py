#!/usr/bin/env python3
"""Prints the performance table from Google Benchmark JSON files (scripts/bench writes them)."""
import json
import sys


def load(paths):
    """Each case's fastest repetition, the one least disturbed by the machine's other work, with
    its allocation counts replaced by the worst of all repetitions."""
    repetitions = {}
    for path in paths:
        with open(path) as f:
            for b in json.load(f).get("benchmarks", []):
                if b.get("run_type", "iteration") == "iteration" and "error_occurred" not in b:
                    repetitions.setdefault(b["name"].split("/min_time:")[0], []).append(b)
    runs = {}
    for name, reps in repetitions.items():
        best = dict(min(reps, key=lambda b: b["real_time"]))
        for key in best:
            if key.startswith("allocs"):
                best[key] = max(b.get(key, 0) for b in reps)
        runs[name] = best
    return runs


def ns(b):
    scale = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[b.get("time_unit", "ns")]
    return b["real_time"] * scale


def main():
    runs = load(sys.argv[1:])
    rows = []  # case, figure, reference, ratio, goal, pass

    def row(case, figure, reference, ratio, goal, ok):
        rows.append((case, figure, reference, "" if ratio is None else "%.2f" % ratio, goal,
                     "" if ok is None else ("pass" if ok else "FAIL")))

    def have(*names):
        return all(n in runs for n in names)

    if have("BM_SendMessageOne", "BM_DirectCall"):
        d, one = ns(runs["BM_DirectCall"]), ns(runs["BM_SendMessageOne"])
        row("named message, one receiver", "%.2f ns" % one, "direct call %.2f ns" % d, one / d, "<= 4", one / d <= 4)
        if have("BM_SendMessageFour"):
            extra = (ns(runs["BM_SendMessageFour"]) - one) / 3
            row("  each extra component (one of four takes it)", "%.2f ns" % extra, "direct call", extra / d, "<= 2",
                extra / d <= 2)
        if have("BM_SendMessageFourReceivers"):
            extra = (ns(runs["BM_SendMessageFourReceivers"]) - one) / 3
            row("  each extra receiver (four take it)", "%.2f ns" % extra, "direct call", extra / d, "(info)", None)
        if have("BM_SendMessageUpwards"):
            level = ns(runs["BM_SendMessageUpwards"]) / 4
            row("named message upwards, per level (4 levels)", "%.2f ns" % level, "direct call", level / d, "<= 2",
                level / d <= 2)
    if have("BM_FrameHooks", "BM_VirtualLoop"):
        h, v = ns(runs["BM_FrameHooks"]), ns(runs["BM_VirtualLoop"])
        row("frame hooks, 1,000 components", "%.1f us" % (h / 1e3), "virtual loop %.1f us" % (v / 1e3), h / v, "<= 1.1",
            h / v <= 1.1)
    if have("BM_PyramidSceneObjects", "BM_PyramidRawBox2D"):
        s, r = ns(runs["BM_PyramidSceneObjects"]), ns(runs["BM_PyramidRawBox2D"])
        row("pyramid through the engine", "%.1f ms" % (s / 1e6), "raw Box2D %.1f ms" % (r / 1e6), s / r, "(info)", None)
    if have("BM_StressFrame/300", "BM_StressFrame/30000"):
        small, big = runs["BM_StressFrame/300"], runs["BM_StressFrame/30000"]
        a, b = ns(small) / small["objects"], ns(big) / big["objects"]
        row("frame per object at 30,000 objects", "%.1f ns (%.0f us)" % (b, ns(big) / 1e3),
            "at 300: %.1f ns (%.1f us)" % (a, ns(small) / 1e3), b / a, "<= 1.5", b / a <= 1.5)
        for name, bench in (("300", small), ("30,000", big)):
            allocs = bench.get("allocs/frame", 0)
            row("  allocations per frame, %s objects" % name, "%.4f" % allocs, "", None, "(info)", None)
    reload = next((runs[n] for n in runs if n.startswith("BM_Reload/33000")), None)
    if reload and "reload / load" in reload:
        # Both sides come from the same iterations (bench/scaling.cpp).
        rl, ld, ratio = reload["reload ms"], reload["load ms"], reload["reload / load"]
        row("reload, 33,000 objects", "%.1f ms" % rl, "load %.1f ms" % ld, ratio, "<= 1.2", ratio <= 1.2)
        if have("BM_Unload/33000"):
            ul = ns(runs["BM_Unload/33000"]) / 1e6
            row("  unload, 33,000 objects", "%.1f ms" % ul, "load", ul / ld, "(info)", None)
    if have("BM_Load/5000"):
        ld = ns(runs["BM_Load/5000"]) / 1e6
        row("load, 5,000 objects (template instances)", "%.1f ms" % ld, "", None, "<= 20 ms", ld <= 20)
        if have("BM_LoadFlat/5000"):
            row("  the same written out flat", "%.1f ms" % (ns(runs["BM_LoadFlat/5000"]) / 1e6), "", None, "(info)", None)
    if have("BM_MenuFirstLoad", "BM_MenuLoadAgain"):
        first, again = ns(runs["BM_MenuFirstLoad"]), ns(runs["BM_MenuLoadAgain"])
        row("menu, first load (assets made)", "%.1f ms" % (first / 1e6), "again %.2f ms" % (again / 1e6), first / again,
            "(info)", None)
    for name in sorted(n for n in runs if n.startswith("BM_Scene/")):
        b = runs[name]
        scene = name.split("/", 1)[1]
        allocs = b.get("allocs/frame", 0)
        row("%s: allocations per steady frame" % scene, "%.5f" % allocs, "", None, "0", allocs == 0)
        row("  %s: frame / logic and physics" % scene, "%.1f us / %.1f us" % (ns(b) / 1e3, b.get("logic us", 0)), "", None,
            "(info)", None)
    # The heaviest level with every enemy awake: held to a frame budget.
    for name in sorted(n for n in runs if n.startswith("BM_SceneAwake/")):
        b = runs[name]
        scene = name.split("/", 1)[1]
        frame, logic, allocs = ns(b) / 1e3, b.get("logic us", 0), b.get("allocs/frame", 0)
        row("%s, every enemy awake: logic and physics" % scene, "%.1f us" % logic, "", None, "<= 50 us", logic <= 50)
        row("  %s, every enemy awake: headless frame" % scene, "%.1f us" % frame, "", None, "<= 100 us", frame <= 100)
        row("  %s, every enemy awake: allocations per steady frame" % scene, "%.5f" % allocs, "", None, "0",
            allocs == 0)

    headers = ("case", "figure", "reference", "ratio", "goal", "result")
    widths = [max(len(str(r[i])) for r in rows + [headers]) for i in range(len(headers))]
    line = "  ".join(h.ljust(w) for h, w in zip(headers, widths))
    print(line)
    print("-" * len(line))
    for r in rows:
        print("  ".join(str(c).ljust(w) for c, w in zip(r, widths)))
    failed = [r for r in rows if r[5] == "FAIL"]
    print("\n%d goals met, %d not met" % (sum(1 for r in rows if r[5] == "pass"), len(failed)))


if __name__ == "__main__":
    main()
