#!/usr/bin/env python3
"""The keyer's benchmarks, run by hand (`make bench`, after `make build`).

Runs the keyer as an operator's machine would: a private PulseAudio server
with a null sink (its monitor is where the first sound is heard), the keyer's
window on a private virtual X server, keys typed with xdotool. Each figure is
measured over several rounds; where a peer is measured (a bare Qt window,
sox's `play`, `paplay`) the two run in turn, round by round, so that both
see the same load, and the ratio is taken pair by pair.

Prints one table: figure, min, median, max, the peer's median and the
median of the pair ratios. Usage:

    bench/bench.py [--build DIR] [--tools DIR] [--rounds N] [--only NAME[,NAME...]]

NAMEs: startup, regions, scenario, sound, idle. Needs the packages that
bench/install-deps installs.
"""

import argparse
import math
import os
import shutil
import signal
import statistics
import struct
import subprocess
import sys
import tempfile
import threading
import time
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(HERE)
KEYER_NAME = "VESK-2-VoiceKeyer"
CAPTION = "VESK-2 Voice Keyer"

ROWS = []  # (figure, unit, values, peer name, peer values, ratios)

# Longer than the keyer keeps a sound stream open with nothing to play on it.
REST_WAIT_S = 6


def row(figure, unit, values, peer=None, peer_values=None, ratios=None):
    ROWS.append((figure, unit, values, peer, peer_values, ratios))
    print("  " + format_row(ROWS[-1]), flush=True)


def fmt(v):
    if v is None:
        return "-"
    if abs(v) >= 100:
        return "%.0f" % v
    if abs(v) >= 10:
        return "%.1f" % v
    return "%.2f" % v


def format_row(r):
    figure, unit, values, peer, peer_values, ratios = r
    if not values:
        return "%-52s %s" % (figure, "not measured")
    text = "%-52s %8s %8s %8s %-5s" % (figure, fmt(min(values)), fmt(statistics.median(values)),
                                      fmt(max(values)), unit)
    if peer:
        text += "  %-16s %8s" % (peer, fmt(statistics.median(peer_values)) if peer_values else "-")
        text += "  %6s" % (("%.2f" % statistics.median(ratios)) if ratios else "-")
    return text


def print_table(rounds, load):
    print()
    print("Bench table: %d rounds; load average at the start %s; the null sink kept awake "
          "by a silent 20 ms stream" % (rounds, load))
    print("%-52s %8s %8s %8s %-5s  %-16s %8s  %6s" %
          ("figure", "min", "median", "max", "unit", "peer", "median", "ratio"))
    for r in ROWS:
        print(format_row(r))


# --------------------------------------------------------------- processes

def run_timed(argv, env=None, cwd=None, timeout=120, stdout=subprocess.DEVNULL):
    """Runs a process to its end: (wall s, cpu s, peak RSS MiB, exit code)."""
    start = time.monotonic()
    p = subprocess.Popen(argv, env=env, cwd=cwd, stdout=stdout, stderr=subprocess.DEVNULL)
    deadline = start + timeout
    while True:
        pid, status, usage = os.wait4(p.pid, os.WNOHANG)
        if pid:
            break
        if time.monotonic() > deadline:
            p.kill()
            pid, status, usage = os.wait4(p.pid, 0)
            break
        time.sleep(0.001)
    wall = time.monotonic() - start
    p.returncode = os.waitstatus_to_exitcode(status)
    return wall, usage.ru_utime + usage.ru_stime, usage.ru_maxrss / 1024.0, p.returncode


def proc_cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def proc_switches(pid):
    """Context switches of every thread: each is a wake-up of that thread."""
    total = 0
    for tid in os.listdir("/proc/%d/task" % pid):
        try:
            with open("/proc/%d/task/%s/status" % (pid, tid)) as f:
                for line in f:
                    if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                        total += int(line.split()[1])
        except FileNotFoundError:
            pass
    return total


def proc_memory_mib(pid, key):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith(key + ":"):
                return int(line.split()[1]) / 1024.0
    return 0.0


# ------------------------------------------------------------ the setting

class Stage:
    """A private X server and PulseAudio server with a null sink."""

    def __init__(self, work):
        self.work = work
        self.procs = []
        self.env = dict(os.environ)
        runtime = os.path.join(work, "runtime")
        os.makedirs(runtime, mode=0o700)
        self.env["XDG_RUNTIME_DIR"] = runtime
        self.env["HOME"] = os.path.join(work, "home")
        os.makedirs(self.env["HOME"])
        self.env.pop("PULSE_SERVER", None)
        self.env["SDL_AUDIODRIVER"] = "pulseaudio"
        self.env["AUDIODRIVER"] = "pulseaudio"  # sox's play
        self.display = self._start_x()
        self.env["DISPLAY"] = self.display
        self.pulse = self._start_pulse()

    def _start_x(self):
        for n in range(170, 240):
            if os.path.exists("/tmp/.X%d-lock" % n):
                continue
            p = subprocess.Popen(["Xvfb", ":%d" % n, "-screen", "0", "1280x1024x24", "-nolisten",
                                  "tcp"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            for _ in range(100):
                if os.path.exists("/tmp/.X11-unix/X%d" % n):
                    self.procs.append(p)
                    return ":%d" % n
                if p.poll() is not None:
                    break
                time.sleep(0.05)
            p.kill()
        raise SystemExit("bench: no virtual X server could be started")

    def _start_pulse(self):
        p = subprocess.Popen(["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1",
                              "--disallow-exit", "--log-target=stderr",
                              "-L", "module-null-sink sink_name=bench rate=44100 channels=2",
                              "-L", "module-native-protocol-unix",
                              "-L", "module-always-sink"],
                             env=self.env, stdout=subprocess.DEVNULL,
                             stderr=open(os.path.join(self.work, "pulse.log"), "w"))
        self.procs.append(p)
        for _ in range(100):
            if subprocess.call(["pactl", "info"], env=self.env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL) == 0:
                subprocess.call(["pactl", "set-default-sink", "bench"], env=self.env)
                self._keep_sink_awake()
                return p
            time.sleep(0.1)
        raise SystemExit("bench: PulseAudio did not start (see %s/pulse.log)" % self.work)

    def _keep_sink_awake(self):
        """A null sink with no stream on it renders in 2 s blocks, and a
        stream that joins it waits for the block to end: its first sound
        comes up to 2 s late, which no sink with a sound card behind it
        does. A silent stream asking for 20 ms keeps the sink's blocks short,
        as a card's are; it adds its own small load to the sound server's
        figures, the same in every row."""
        p = subprocess.Popen(["pacat", "--playback", "--raw", "--latency-msec=20",
                              "--stream-name=bench-awake", "/dev/zero"],
                             env=self.env, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
        self.procs.append(p)
        time.sleep(2.5)  # the idle block the sink was in ends

    def close(self):
        for p in reversed(self.procs):
            if p.poll() is None:
                p.terminate()
                try:
                    p.wait(5)
                except subprocess.TimeoutExpired:
                    p.kill()


class Monitor:
    """Reads the null sink's monitor and tells when sound starts."""

    RATE = 44100

    def __init__(self, stage):
        self.p = subprocess.Popen(["parec", "-d", "bench.monitor", "--raw", "--format=s16le",
                                   "--rate=%d" % self.RATE, "--channels=2", "--latency-msec=2"],
                                  env=stage.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.lock = threading.Condition()
        self.sound_at = None   # time.monotonic() of the first loud chunk since Arm
        self.quiet_at = None   # of the first silent chunk after that
        self.armed = False
        self.last_loud = 0.0
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        fd = self.p.stdout.fileno()
        while True:
            data = os.read(fd, 4 * 64)
            if not data:
                return
            now = time.monotonic()
            n = len(data) // 2
            samples = struct.unpack("<%dh" % n, data[:2 * n])
            loud = any(abs(s) > 64 for s in samples)
            with self.lock:
                if loud:
                    self.last_loud = now
                if self.armed and loud and self.sound_at is None:
                    self.sound_at = now
                    self.lock.notify_all()
                if self.armed and self.sound_at is not None and not loud and self.quiet_at is None:
                    self.quiet_at = now
                    self.lock.notify_all()

    def arm(self):
        with self.lock:
            self.armed = True
            self.sound_at = None
            self.quiet_at = None

    def wait_sound(self, timeout=5.0):
        with self.lock:
            self.lock.wait_for(lambda: self.sound_at is not None, timeout)
            return self.sound_at

    def wait_quiet(self, seconds=0.5, timeout=90.0):
        """Waits until nothing loud came for `seconds`."""
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            with self.lock:
                if time.monotonic() - self.last_loud > seconds:
                    return True
            time.sleep(0.05)
        return False

    def close(self):
        self.p.kill()
        self.p.wait()


# ------------------------------------------------------- a keyer to time

def write_tone(path, seconds, rate=44100, channels=2, hz=700.0):
    """A tone that is loud from its first sample (a sine starting at its peak)."""
    frames = int(seconds * rate)
    with wave.open(path, "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(rate)
        chunk = []
        for k in range(frames):
            v = int(16000 * math.cos(2 * math.pi * hz * k / rate))
            chunk.append(struct.pack("<h", v) * channels)
            if len(chunk) == 44100:
                w.writeframes(b"".join(chunk))
                chunk = []
        w.writeframes(b"".join(chunk))


def keyer_folder(build, folder, groups=1, settings=None, message=None):
    """A program folder holding a copy of the keyer, its skins and plug-ins,
    `groups` message groups and, in the first group, message 1."""
    os.makedirs(folder)
    bin_dir = os.path.join(build, "bin")
    for name in os.listdir(bin_dir):
        src = os.path.join(bin_dir, name)
        if name == KEYER_NAME or name.endswith(".skn") or name in ("plugins", "Tune"):
            if os.path.isdir(src):
                shutil.copytree(src, os.path.join(folder, name))
            else:
                shutil.copy2(src, folder)
    data = os.path.join(folder, "DVKData")
    os.makedirs(data)
    first = None
    for g in range(groups):
        name = "Group %04d" % (g + 1)
        first = first or name
        os.makedirs(os.path.join(data, name))
    if message:
        os.makedirs(os.path.join(data, first, "Message1"))
        shutil.copy2(message, os.path.join(data, first, "Message1", "Bench.wav"))
    lines = ["[USER-SECTION]", "LAST-GROUP=" + first, "[SYSTEM-SECTION]", "IO-ENABLED=False"]
    lines += settings or []
    with open(os.path.join(data, "VESK-2.VESK"), "w") as f:
        f.write("\r\n".join(lines) + "\r\n")
    return os.path.join(folder, KEYER_NAME)


class RunningKeyer:
    def __init__(self, stage, exe):
        self.stage = stage
        self.p = subprocess.Popen([exe], env=stage.env, cwd=os.path.dirname(exe),
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.window = None
        end = time.monotonic() + 30
        while time.monotonic() < end and not self.window:
            out = subprocess.run(["xdotool", "search", "--name", CAPTION], env=stage.env,
                                 capture_output=True, text=True).stdout.split()
            self.window = out[-1] if out else None
            time.sleep(0.1)
        if not self.window:
            self.close()
            raise SystemExit("bench: the keyer's window did not show")
        subprocess.call(["xdotool", "windowfocus", "--sync", self.window], env=stage.env)
        time.sleep(1.0)

    def key(self, *keys):
        """Types keys into the window; returns when xdotool started."""
        t0 = time.monotonic()
        subprocess.Popen(["xdotool", "key", "--window", self.window] + list(keys),
                         env=self.stage.env).wait()
        return t0

    def close(self):
        if self.p.poll() is None:
            self.p.terminate()
            try:
                self.p.wait(10)
            except subprocess.TimeoutExpired:
                self.p.kill()


# ----------------------------------------------------------- the benches

def mapped(args, stage, argv):
    """Start-up to window mapped: (wall ms, cpu ms), or None."""
    out = subprocess.run([os.path.join(args.tools, "bench-window-mapped")] + argv, env=stage.env,
                         cwd=os.path.dirname(argv[0]), capture_output=True, text=True, timeout=60)
    words = out.stdout.split()
    return (float(words[0]), float(words[1])) if out.returncode == 0 and len(words) == 2 else None


def bench_startup(args, stage, work):
    bare = os.path.join(args.tools, "bench-bare-window")
    one = None
    for groups in (1, 100, 1000):
        exe = keyer_folder(args.build, os.path.join(work, "startup-%d" % groups), groups)
        k_wall, k_cpu, b_wall, b_cpu = [], [], [], []
        for r in range(args.rounds + 1):
            k = mapped(args, stage, [exe])
            b = mapped(args, stage, [bare, str(groups)])
            if r == 0 or k is None or b is None:
                continue  # the first round warms the caches
            k_wall.append(k[0])
            k_cpu.append(k[1])
            b_wall.append(b[0])
            b_cpu.append(b[1])
        row("start-up to window mapped, %d group(s): wall" % groups, "ms", k_wall,
            "bare Qt window", b_wall, [a / b for a, b in zip(k_wall, b_wall)])
        row("start-up to window mapped, %d group(s): cpu" % groups, "ms", k_cpu,
            "bare Qt window", b_cpu, [a / b for a, b in zip(k_cpu, b_cpu) if b > 0])
        if groups == 1:
            one = (k_wall, k_cpu)
        elif groups == 1000 and one:
            row("start-up wall, 1000 groups / 1 group", "x",
                [a / b for a, b in zip(k_wall, one[0])])
            row("start-up cpu, 1000 groups / 1 group", "x",
                [a / b for a, b in zip(k_cpu, one[1]) if b > 0])


def bench_regions(args, stage, work):
    exe = os.path.join(args.tools, "bench-regions")
    values = []
    for _ in range(args.rounds):
        out = subprocess.run([exe], env=stage.env, capture_output=True, text=True).stdout
        # "... best of 50 rounds 3.21 ms ..."
        words = out.split()
        if "ms" in words:
            values.append(float(words[words.index("ms") - 1]))
    row("four skin regions (best of 50 in a round)", "ms", values)


def hour_script(path):
    """An hour of operating: the receive loop recording throughout, the
    carrier tuned for 30 s every minute, and the pointer moving over a
    button and a loop count set ten times a second in between
    (about 40,000 lines)."""
    lines = ["start", "hide hover", "hide scroll", "hide media", "wait 4000", "key R alt"]
    for minute in range(60):
        lines.append("click cmdTune")
        for _ in range(330):
            lines.append("hover cmdStationID")
            lines.append("scroll vsLoops(1) -2")
            lines.append("wait 180")
        lines.append("key Esc")
        lines.append("wait 600")
    lines.append("quit")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")
    return 3600 + 4


def bench_scenario(args, stage, work):
    script = os.path.join(work, "hour.scn")
    virtual = hour_script(script)
    runner = os.path.join(args.build, "bin", "vesk2-scenario")
    speed, peak = [], []
    for _ in range(max(3, args.rounds // 2)):
        wall, cpu, rss, code = run_timed([runner, script], env=stage.env, timeout=600)
        if code != 0:
            print("  the runner ended with %d" % code)
        speed.append(virtual / wall)
        peak.append(rss)
    row("scenario runner, hour-long script: virtual s / real s", "x", speed)
    row("scenario runner, hour-long script: peak RSS", "MiB", peak)


def first_sound(monitor, start):
    """Arms the monitor, starts the sound, returns the ms to its first loud sample."""
    monitor.wait_quiet()
    monitor.arm()
    t0 = start()
    heard = monitor.wait_sound()
    return None if heard is None else (heard - t0) * 1000


def bench_sound(args, stage, work):
    monitor = Monitor(stage)
    try:
        xdo = []
        for _ in range(args.rounds):
            t0 = time.monotonic()
            subprocess.call(["xdotool", "version"], env=stage.env, stdout=subprocess.DEVNULL)
            xdo.append((time.monotonic() - t0) * 1000)
        row("xdotool started and ended (in the keyer's key figures)", "ms", xdo)
        for seconds in (2, 60):
            tone = os.path.join(work, "tone-%d.wav" % seconds)
            write_tone(tone, seconds)
            exe = keyer_folder(args.build, os.path.join(work, "sound-%d" % seconds), 1,
                               message=tone)
            keyer = RunningKeyer(stage, exe)
            try:
                ks, ps, ss = [], [], []
                for r in range(args.rounds + 1):
                    k = first_sound(monitor, lambda: keyer.key("F1"))
                    keyer.key("Escape")
                    peer = subprocess.Popen
                    procs = []

                    def launch(argv):
                        t0 = time.monotonic()
                        procs.append(peer(argv, env=stage.env, stdout=subprocess.DEVNULL,
                                          stderr=subprocess.DEVNULL))
                        return t0

                    p = first_sound(monitor, lambda: launch(["paplay", tone]))
                    procs[-1].kill()
                    s = first_sound(monitor, lambda: launch(["play", "-q", tone]))
                    procs[-1].kill()
                    for q in procs:
                        q.wait()
                    if r == 0:
                        continue
                    ks.append(k)
                    ps.append(p)
                    ss.append(s)
                # Each peer is paired with the keyer round by round; a round
                # in which one of the two was not heard counts for neither.
                for name, peer_values in (("paplay", ps), ("sox play", ss)):
                    pairs = [(a, b) for a, b in zip(ks, peer_values) if None not in (a, b)]
                    row("key F1 -> first sound at the sink, %d s message" % seconds, "ms",
                        [a for a, _ in pairs], name, [b for _, b in pairs],
                        [a / b for a, b in pairs])
                    if len(pairs) < len(ks):
                        print("  %d round(s) in which the keyer or %s was not heard" %
                              (len(ks) - len(pairs), name))
                if seconds == 2:
                    # The same key after the keyer has had nothing to play
                    # for longer than its output stream stays open: the
                    # stream is opened again for the play.
                    cold = []
                    for r in range(args.rounds):
                        monitor.wait_quiet()
                        time.sleep(REST_WAIT_S)
                        cold.append(first_sound(monitor, lambda: keyer.key("F1")))
                        keyer.key("Escape")
                    row("key F1 -> first sound, after %d s with nothing played" % REST_WAIT_S,
                        "ms", [c for c in cold if c is not None])
            finally:
                keyer.close()
    finally:
        monitor.close()


def idle_figures(pid, pulse_pid, seconds):
    c0, w0 = proc_cpu_seconds(pid), proc_switches(pid)
    p0, q0 = proc_cpu_seconds(pulse_pid), proc_switches(pulse_pid)
    time.sleep(seconds)
    c1, w1 = proc_cpu_seconds(pid), proc_switches(pid)
    p1, q1 = proc_cpu_seconds(pulse_pid), proc_switches(pulse_pid)
    return (100 * (c1 - c0) / seconds, (w1 - w0) / seconds,
            100 * (p1 - p0) / seconds, (q1 - q0) / seconds)


def bench_idle(args, stage, work):
    tone = os.path.join(work, "tone-idle.wav")
    write_tone(tone, 2)
    seconds = 10
    rounds = max(3, args.rounds // 2)
    # The receive loop at its longest in 44.1 kHz stereo (format 201).
    exe = keyer_folder(args.build, os.path.join(work, "idle"), 1, message=tone,
                       settings=["DVK-RX-LOOP-LEN=60000", "DVK-RX-INDEX=201"])
    keyer = RunningKeyer(stage, exe)
    pulse = stage.pulse.pid
    try:
        time.sleep(2)
        for state in ("idle", "after a play", "receive loop recording"):
            if state == "after a play":
                keyer.key("F1")
                # The 2 s play, its tail, and the time an output stream is
                # kept open after its last play.
                time.sleep(2 + REST_WAIT_S)
            if state == "receive loop recording":
                keyer.key("alt+r")
                time.sleep(2)
            figures = [idle_figures(keyer.p.pid, pulse, seconds) for _ in range(rounds)]
            row("keyer cpu, %s" % state, "%", [f[0] for f in figures])
            row("keyer wake-ups/s, %s" % state, "/s", [f[1] for f in figures])
            row("sound server cpu, %s" % state, "%", [f[2] for f in figures])
            row("sound server wake-ups/s, %s" % state, "/s", [f[3] for f in figures])
        # The loop has filled (60 s) by now.
        remaining = 62 - rounds * seconds - 2
        if remaining > 0:
            time.sleep(remaining)
        row("keyer RSS, 60 s 44.1 kHz stereo receive loop filled", "MiB",
            [proc_memory_mib(keyer.p.pid, "VmRSS")])
        row("keyer peak RSS (VmHWM), same", "MiB", [proc_memory_mib(keyer.p.pid, "VmHWM")])
    finally:
        keyer.close()


BENCHES = {"startup": bench_startup, "regions": bench_regions, "scenario": bench_scenario,
           "sound": bench_sound, "idle": bench_idle}


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--build", default=os.path.join(SOURCE, "build"))
    ap.add_argument("--tools", help="where the bench programs are (default: BUILD/bench)")
    ap.add_argument("--rounds", type=int, default=7)
    ap.add_argument("--only", default=",".join(BENCHES))
    args = ap.parse_args()
    args.build = os.path.abspath(args.build)
    args.tools = os.path.abspath(args.tools or os.path.join(args.build, "bench"))
    if not os.path.exists(os.path.join(args.build, "bin", KEYER_NAME)):
        raise SystemExit("bench: no keyer in %s/bin: run `make build` first" % args.build)
    load = " ".join(open("/proc/loadavg").read().split()[:3])
    work = tempfile.mkdtemp(prefix="vesk-bench-")
    stage = Stage(work)
    try:
        for name in args.only.split(","):
            print("%s:" % name, flush=True)
            BENCHES[name](args, stage, work)
    finally:
        stage.close()
        shutil.rmtree(work, ignore_errors=True)
    print_table(args.rounds, load)


if __name__ == "__main__":
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    main()
