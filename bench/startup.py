#!/usr/bin/env python3
"""Start, memory and screenshot figures of the game beside its floors, in one run.

Each figure alternates the game's command with its floor's, round after round, and compares the
medians:
  headless cold start   kurupon --headless to its first frame  / bare_sdl_present
  --version             kurupon --version                      / bare_sdl_present --version
  windowed start        the window to its first present (Xvfb) / bare_window
  peak memory           the window played to the stall         / bare_window --frames 300
                        and / bare_pictures: the same bare window showing the pictures the game
                        holds at the stall (what any program showing that screen must keep)
  first and later shot  kurupon_bench's shots of the title, headless and in the window, beside
                        the floor of writing the same pixels unencoded
Usage: bench/startup.py [BUILD_DIR] [--rounds N] [--game PATH]
Needs Xvfb for the window's figures (they are left out without it). Not a test: it prints.
"""
import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
FULL_GRILL = os.path.join(HERE, "..", "tests", "web", "full_grill.json")
TO_THE_STALL = "wait 3000\ntap 160 400\nwait 3000\npress bt_yataihe\nwait 3000\n"
# The pictures the game holds at the stall reached that way, larger copies as it reads them.
STALL_PICTURES = """
home/menu.png kurupon/kurupon/best_ss_0.png kurupon/kurupon/best_ss_1.png
kurupon/kurupon/best_ss_2.png kurupon/kurupon/good_rand_ss.png kurupon/kurupon/good_tap_ss.png
kurupon/kurupon/nobose_ss.png mochitsuki/select/select.png ui/arrow_ss.png ui/brown_num/0.png
ui/click1.png ui/click2.png ui/hwindow.png ui/navi/navi_ss@hd.png ui/no.png ui/uriagekin.png
ui/white_num/0.png ui/window.png ui/yes.png yaki/stock_window/tham.png yatai/1/yatai_b.png
yatai/1/yatai_f.png yatai/back.png yatai/bgimage1.png yatai/gaya1.png yatai/gaya2.png
yatai/mega1.png yatai/mega2.png yatai/placeButton1.png yatai/pwindow.png yatai/waku.png
yatai/waku2.png yatai/yaji.png yatai/yaki.png
""".split()


def run(cmd, env, stdin=None):
    """Runs a fresh process to its end: (seconds, peak resident KiB)."""
    start = time.perf_counter()
    proc = subprocess.Popen(cmd, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(proc.pid, 0)
    took = time.perf_counter() - start
    proc.returncode = os.waitstatus_to_exitcode(status)
    if proc.returncode != 0:
        sys.exit(f"failed ({proc.returncode}): {' '.join(cmd)}")
    return took, usage.ru_maxrss


def write(path, text):
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def start_xvfb():
    """A virtual X server on a display of its own: (process, DISPLAY) or (None, None)."""
    if shutil.which("Xvfb") is None:
        return None, None
    read, write_fd = os.pipe()
    proc = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "800x1100x24",
                             "-nolisten", "tcp"], pass_fds=(write_fd,), stderr=subprocess.DEVNULL)
    os.close(write_fd)
    with os.fdopen(read) as f:
        number = f.readline().strip()
    return (proc, ":" + number) if number else (None, None)


def figure(name, rounds, game, floor, pick, unit, scale):
    games, floors = [], []
    for _ in range(rounds):
        games.append(pick(game()))
        floors.append(pick(floor()))
    g, f = statistics.median(games), statistics.median(floors)
    print(f"{name:<28} {g * scale:9.1f} {unit:<4} floor {f * scale:9.1f} {unit:<4} "
          f"ratio {g / f:5.2f}")
    return g, f


def shots(bench, env):
    out = subprocess.run([bench, "--benchmark_filter=BM_Shot", "--benchmark_format=json",
                          "--benchmark_repetitions=3"], env=env, capture_output=True, text=True)
    if out.returncode != 0:
        print(f"the shot benchmarks did not run: {out.stderr.strip()}")
        return
    for b in json.loads(out.stdout)["benchmarks"]:
        if b.get("aggregate_name") == "median":
            print(f"{b['run_name'].removeprefix('BM_'):<34} {b['real_time']:9.1f} {b['time_unit']}")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build", nargs="?", default=os.path.join(HERE, "..", "build"))
    ap.add_argument("--rounds", type=int, default=15)
    ap.add_argument("--game", help="the game's program (default: the build's kurupon)")
    args = ap.parse_args()
    game = args.game or os.path.join(args.build, "kurupon")
    bare = os.path.join(args.build, "bare_sdl_present")
    bare_window = os.path.join(args.build, "bare_window")
    rounds = args.rounds
    tmp = tempfile.mkdtemp(prefix="kp-startup-")
    quiet = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    seconds = lambda r: r[0]
    kib = lambda r: r[1]
    try:
        # A documents folder that has seen one run, as on every start but the first.
        data = os.path.join(tmp, "data")
        write(os.path.join(tmp, "first.txt"), "wait 1500\nquit\n")
        write(os.path.join(tmp, "one.txt"), "frames 1\nkill\n")
        run([game, "--headless", "--data", data, "--script", os.path.join(tmp, "first.txt")], quiet)
        headless = [game, "--headless", "--data", data, "--script"]
        figure("headless start", rounds, lambda: run(headless + [os.path.join(tmp, "one.txt")], quiet),
               lambda: run([bare], quiet), seconds, "ms", 1000)
        figure("--version", rounds, lambda: run([game, "--version"], quiet),
               lambda: run([bare, "--version"], quiet), seconds, "ms", 1000)

        xvfb, display = start_xvfb()
        if xvfb is None:
            print("no Xvfb: the window's figures are left out")
            return
        try:
            shown = dict(os.environ, DISPLAY=display, SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="dummy")
            shown.pop("WAYLAND_DISPLAY", None)
            window_data = os.path.join(tmp, "window")
            run([game, "--data", window_data, "--script", os.path.join(tmp, "first.txt")], shown)
            figure("windowed start", rounds,
                   lambda: run([game, "--data", window_data, "--script",
                                os.path.join(tmp, "one.txt")], shown),
                   lambda: run([bare_window], shown), seconds, "ms", 1000)
            # The shots, timed inside one process beside their floor (bench/shot_bench.cpp):
            # headless, and in a window of this X server.
            shots(os.path.join(args.build, "kurupon_bench"), shown)
            stall = os.path.join(tmp, "stall")
            with open(FULL_GRILL, encoding="utf-8") as f:
                saves = json.load(f)
            write(os.path.join(tmp, "stall.txt"), TO_THE_STALL + "kill\n")

            def to_the_stall():
                shutil.rmtree(stall, ignore_errors=True)
                os.makedirs(stall)
                for key, text in saves.items():
                    write(os.path.join(stall, key), text)
                return run([game, "--data", stall, "--script", os.path.join(tmp, "stall.txt")], shown)

            figure("peak memory at the stall", max(3, rounds // 3), to_the_stall,
                   lambda: run([bare_window, "--frames", "300"], shown), kib, "MiB", 1 / 1024)
            pictures = [os.path.join(args.build, "assets", "image", p) for p in STALL_PICTURES]
            figure("  against its pictures alone", max(3, rounds // 3), to_the_stall,
                   lambda: run([os.path.join(args.build, "bare_pictures"), "--frames", "300"]
                               + pictures, shown), kib, "MiB", 1 / 1024)
        finally:
            xvfb.terminate()
            xvfb.wait()
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    main()
