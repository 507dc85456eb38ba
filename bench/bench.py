#!/usr/bin/env python3
"""The keyer's benchmarks, run by hand (`make bench`, after `make build`).

Runs the keyer as an operator's machine would: a private PulseAudio server
with a null sink (its monitor is where sound is heard), the keyer's window on
a private virtual X server, keys typed by bench-key (XTEST, timed when the
server took them), RTS and DTR of a pseudo-terminal emulated and logged by
bench-modem-lines.so in the keyer (KEY MODE figures). Each figure is
measured over several rounds; where a peer is measured (a bare Qt window,
sox's `play`, `paplay`) the two run in turn, round by round, so that both
see the same load, and the ratio is taken pair by pair.

Prints one table: figure, min, median, max, the peer's median and the
median of the pair ratios. Usage:

    bench/bench.py [--build DIR] [--tools DIR] [--rounds N] [--only NAME[,NAME...]]

NAMEs: startup, regions, scenario, sound, ptt, loops, idle. Needs the packages that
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
    """Context switches of each thread (by thread id): each is a wake-up of
    that thread."""
    counts = {}
    for tid in os.listdir("/proc/%d/task" % pid):
        try:
            with open("/proc/%d/task/%s/status" % (pid, tid)) as f:
                for line in f:
                    if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                        counts[tid] = counts.get(tid, 0) + int(line.split()[1])
        except FileNotFoundError:
            pass
    return counts


def switches_between(before, after):
    """The wake-ups between two proc_switches readings: of the threads alive
    at the second, since the first (or since they began). A thread that
    ended meanwhile takes its count with it, so summing the totals could
    come out below zero; its wake-ups in the interval are left out."""
    return sum(n - before.get(tid, 0) for tid, n in after.items())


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
                              # The keyer's input: a source of its own, as a
                              # sound card's input is. The sink's monitor,
                              # held at the awake stream's 20 ms, would hand a
                              # recording its sound every few ms whatever
                              # buffer it asked for (355 wake-ups/s instead
                              # of 59 for the receive loop's 50 ms buffers).
                              "-L", "module-null-source source_name=benchin rate=44100 channels=2",
                              "-L", "module-native-protocol-unix",
                              "-L", "module-always-sink"],
                             env=self.env, stdout=subprocess.DEVNULL,
                             stderr=open(os.path.join(self.work, "pulse.log"), "w"))
        self.procs.append(p)
        for _ in range(100):
            if subprocess.call(["pactl", "info"], env=self.env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL) == 0:
                subprocess.call(["pactl", "set-default-sink", "bench"], env=self.env)
                subprocess.call(["pactl", "set-default-source", "benchin"], env=self.env)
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
    """Reads the null sink's monitor and tells when sound starts and ends.

    parec asks for 2 ms fragments and the reads take at most 64 frames
    (1.45 ms): a chunk is stamped with the time.monotonic() of its read, a
    few ms after the sink rendered it. Sound starts at the first chunk with
    a loud sample (beyond +-64) and ends at the chunk after its last loud
    sample, once 2 ms have passed with nothing loud (a tone's zero crossings
    are not silence)."""

    RATE = 44100
    QUIET_FRAMES = RATE * 2 // 1000

    def __init__(self, stage):
        self.p = subprocess.Popen(["parec", "-d", "bench.monitor", "--raw", "--format=s16le",
                                   "--rate=%d" % self.RATE, "--channels=2", "--latency-msec=2"],
                                  env=stage.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.lock = threading.Condition()
        self.loud = False
        self.last_loud = 0.0     # time.monotonic() of the last chunk with a loud sample
        self.quiet_since = None  # of the chunk in which the present quiet run began
        self.quiet_frames = 0
        # (time, True, frames of silence before it) where sound starts;
        # (time, False, time of the last loud chunk) where it ends.
        self.edges = []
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
            last = -1
            for i in range(n - 1, -1, -1):
                if samples[i] > 64 or samples[i] < -64:
                    last = i
                    break
            with self.lock:
                if last >= 0:
                    self.last_loud = now
                    if not self.loud:
                        first = next(i for i in range(n) if samples[i] > 64 or samples[i] < -64)
                        self.loud = True
                        self.edges.append((now, True, self.quiet_frames + first // 2))
                        self.lock.notify_all()
                    self.quiet_frames = (n - 1 - last) // 2
                    self.quiet_since = now if self.quiet_frames else None
                else:
                    if self.quiet_since is None:
                        self.quiet_since = now
                    self.quiet_frames += n // 2
                if self.loud and self.quiet_frames >= self.QUIET_FRAMES:
                    self.loud = False
                    self.edges.append((self.quiet_since, False, self.last_loud))
                    self.lock.notify_all()

    def wait_edge(self, loud, after, timeout=5.0):
        """The first start (loud) or end of sound at or after `after`: the
        edge's tuple, or None."""
        def find():
            for e in self.edges:
                if e[1] == loud and e[0] >= after:
                    return e
            return None
        with self.lock:
            self.lock.wait_for(lambda: find() is not None, timeout)
            return find()

    def bursts(self, after, before):
        """(start, last loud chunk, frames of silence before it) of each
        sound between two times."""
        with self.lock:
            edges = [e for e in self.edges if after <= e[0] <= before]
        out, start = [], None
        for e in edges:
            if e[1]:
                start = e
            elif start is not None:
                out.append((start[0], e[2], start[2]))
                start = None
        return out

    def plays(self, starts, before):
        """The sound heard from each of the times `starts` to the next one
        (the last one: to `before`): (its first loud chunk, its last loud
        chunk, (ms into the play, ms) of each silence inside it), or None
        where nothing was heard. A silence inside a play is a dropout of the
        sound."""
        out = []
        bounds = list(starts) + [before]
        for a, b in zip(bounds, bounds[1:]):
            parts = [p for p in self.bursts(a, before) if p[0] < b]
            if not parts:
                out.append(None)
                continue
            # A silence's length is counted in samples, as the reads that
            # bring it may come together.
            gaps = [((p[1] - parts[0][0]) * 1000, n[2] * 1000 / self.RATE)
                    for p, n in zip(parts, parts[1:])]
            out.append((parts[0][0], parts[-1][1], gaps))
        return out

    def wait_quiet(self, seconds=0.5, timeout=90.0):
        """Waits until nothing loud came for `seconds`."""
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            with self.lock:
                if not self.loud and time.monotonic() - self.last_loud > seconds:
                    return True
            time.sleep(0.05)
        return False

    def close(self):
        self.p.kill()
        self.p.wait()


class Keys:
    """Types keys into the window that has the input focus: bench-key, which
    stays connected to the X server and tells when the server took the
    press; without it (not built), xdotool started for each key, timed from
    its start."""

    def __init__(self, tools, env):
        self.env = env
        self.p = None
        self.round_trips = []  # bench-key: ms from sending a press to the server's answer
        exe = os.path.join(tools, "bench-key")
        if os.path.exists(exe):
            p = subprocess.Popen([exe], env=env, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                 text=True, bufsize=1)
            if p.stdout.readline().strip() == "ready":
                self.p = p
            else:
                p.kill()
                p.wait()
        if not self.p:
            print("  no bench-key in %s: keys typed with xdotool, timed from its start" % tools)

    @property
    def precise(self):
        return self.p is not None

    def press(self, key, window):
        """Types a key ("F1", "Escape", "alt+r"); returns the time.monotonic()
        of its press."""
        if self.p:
            self.p.stdin.write(key + "\n")
            self.p.stdin.flush()
            words = self.p.stdout.readline().split()
            if len(words) != 2 or words[0] == "unknown":
                raise SystemExit("bench: bench-key cannot type %r" % key)
            self.round_trips.append(float(words[1]))
            return float(words[0])
        t0 = time.monotonic()
        subprocess.Popen(["xdotool", "key", "--window", window, key], env=self.env).wait()
        return t0

    def close(self):
        if self.p:
            self.p.stdin.close()
            self.p.wait(5)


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


def keyer_folder(build, folder, groups=1, settings=None, message=None, messages=None,
                 group_values=None):
    """A program folder holding a copy of the keyer, its skins and plug-ins,
    `groups` message groups and, in the first group, message 1 (`message`)
    or messages 1 to 4 (`messages`). `settings`: lines of the settings file
    after [SYSTEM-SECTION] (VOX MODE unless they set IO-ENABLED);
    `group_values`: lines of the first group's section in the groups file."""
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
    messages = messages or ([message] if message else [])
    for n, path in enumerate(messages, 1):
        os.makedirs(os.path.join(data, first, "Message%d" % n))
        shutil.copy2(path, os.path.join(data, first, "Message%d" % n, "Bench.wav"))
    settings = settings or []
    lines = ["[USER-SECTION]", "LAST-GROUP=" + first, "[SYSTEM-SECTION]"]
    if not any(line.startswith("IO-ENABLED=") for line in settings):
        lines.append("IO-ENABLED=False")
    lines += settings
    with open(os.path.join(data, "VESK-2.VESK"), "w") as f:
        f.write("\r\n".join(lines) + "\r\n")
    if group_values:
        with open(os.path.join(data, "VESK-2-GROUPS.VESK"), "w") as f:
            f.write("\r\n".join(["[%s]" % first] + group_values) + "\r\n")
    return os.path.join(folder, KEYER_NAME)


class RunningKeyer:
    def __init__(self, stage, exe, env=None):
        self.stage = stage
        self.p = subprocess.Popen([exe], env=env or stage.env, cwd=os.path.dirname(exe),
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

    def key(self, key):
        """Types a key into the window (which has the focus); returns the
        time of its press (see Keys)."""
        return self.stage.keys.press(key, self.window)

    def close(self):
        if self.p.poll() is None:
            self.p.terminate()
            try:
                self.p.wait(10)
            except subprocess.TimeoutExpired:
                self.p.kill()


class ModemLines:
    """A pseudo-terminal for the keyer's COM1, with the RTS and DTR lines
    that bench-modem-lines.so (loaded into the keyer) emulates on it and
    logs: "MONOTONIC_SECONDS RTS=0|1 DTR=0|1" at each change request."""

    def __init__(self, tools, work, name):
        self.lib = os.path.join(tools, "bench-modem-lines.so")
        self.log = os.path.join(work, name + "-lines.log")
        # The master stays open for as long as the keyer may open the slave.
        self.master, self.slave = os.openpty()
        self.path = os.ttyname(self.slave)

    @staticmethod
    def available(tools):
        """Whether the line emulation was built; tells when it was not."""
        if os.path.exists(os.path.join(tools, "bench-modem-lines.so")):
            return True
        print("  no bench-modem-lines.so in %s: the KEY MODE figures are not measured" % tools)
        return False

    def settings(self, lead_ms=0, tail_ms=0):
        """The settings file lines of KEY MODE on COM1 = this terminal, both
        outputs keyed, the CTS and DSR watch on."""
        return ["IO-ENABLED=True", "IO-PORT=1", "IO-AUTO-FIND=False", "IO-RTS-ENABLED=True",
                "IO-DTR-ENABLED=True", "IO-DSR-ENABLED=True", "IO-CTS-ENABLED=True",
                "[AUDIO-SECTION]", "PTT-LEAD=%d" % lead_ms, "PTT-TAIL=%d" % tail_ms,
                "[PORT-MAP-SECTION]", "COM1=" + self.path]

    def env(self, stage):
        env = dict(stage.env)
        env["LD_PRELOAD"] = self.lib
        env["BENCH_MODEM_LINES_LOG"] = self.log
        return env

    def events(self):
        """(time, rts, dtr) of each logged request."""
        out = []
        try:
            with open(self.log) as f:
                for line in f:
                    w = line.split()
                    if len(w) == 3 and line.endswith("\n"):
                        out.append((float(w[0]), w[1] == "RTS=1", w[2] == "DTR=1"))
        except FileNotFoundError:
            pass
        return out

    def changes(self, after=0.0):
        """(time, rts) where RTS changed, after a time."""
        out, rts = [], False
        for t, r, _ in self.events():
            if r != rts and t >= after:
                out.append((t, r))
            rts = r
        return out

    def wait_rts(self, raised, after, timeout=5.0, count=1):
        """The time of the count-th RTS change to `raised` after a time, or None."""
        end = time.monotonic() + timeout
        while True:
            hits = [t for t, r in self.changes(after) if r == raised]
            if len(hits) >= count:
                return hits[count - 1]
            if time.monotonic() > end:
                return None
            time.sleep(0.002)

    def close(self):
        os.close(self.slave)
        os.close(self.master)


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
    """Waits for quiet, starts the sound, returns the ms to its first loud sample."""
    monitor.wait_quiet()
    t0 = start()
    heard = monitor.wait_edge(True, t0)
    return None if heard is None else (heard[0] - t0) * 1000


def bench_sound(args, stage, work):
    monitor = Monitor(stage)
    try:
        if not stage.keys.precise:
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


def ms(a, b):
    """b - a in ms, or None when either is missing."""
    return None if a is None or b is None else (b - a) * 1000


def present(values):
    return [v for v in values if v is not None]


def dropout_text(gaps):
    return ", ".join("%.1f ms of silence at %.0f ms" % (g, at) for at, g in gaps)


def key_rounds(keyer, lines, monitor, rounds, rest=0.0):
    """F1 on a message of about 1 s, round by round: per round the ms from
    the key to RTS raised, from RTS raised to the first sound at the sink,
    from the last loud sample at the sink to RTS dropped, and of silence
    inside the play (dropouts); None where one was missed. `rest`: seconds of nothing played before each key."""
    out = []
    for _ in range(rounds):
        monitor.wait_quiet()
        time.sleep(rest)
        t0 = keyer.key("F1")
        up = lines.wait_rts(True, t0)
        down = lines.wait_rts(False, t0, timeout=10)
        monitor.wait_quiet(0.2, timeout=10)
        play = monitor.plays([t0], time.monotonic())[0]
        if play and play[2]:
            print("  dropout(s) in the play: %s" % dropout_text(play[2]))
        out.append((ms(t0, up), ms(up, play[0] if play else None),
                    ms(play[1] if play else None, down),
                    sum(g for _, g in play[2]) if play else None))
    missed = sum(1 for r in out if None in r)
    if missed:
        print("  %d round(s) in which RTS or the sound was missed" % missed)
    return [present(column) for column in zip(*out)] if out else [[], [], [], []]


def bench_ptt(args, stage, work):
    """The keyer in KEY MODE on a pseudo-terminal whose RTS and DTR
    bench-modem-lines.so emulates and logs: F1 (a 1 s message) to RTS
    raised, RTS raised to the first sound, the last sound to RTS dropped,
    with PTT lead and tail 0 and 100 ms; F2 (a 60 s message) stopped with
    Escape."""
    if not ModemLines.available(args.tools):
        return
    short = os.path.join(work, "tone-ptt-1.wav")
    write_tone(short, 1)
    long = os.path.join(work, "tone-ptt-60.wav")
    write_tone(long, 60)
    monitor = Monitor(stage)
    try:
        for lead_tail in (0, 100):
            lines = ModemLines(args.tools, work, "ptt-%d" % lead_tail)
            exe = keyer_folder(args.build, os.path.join(work, "ptt-%d" % lead_tail), 1,
                               messages=[short, long],
                               settings=lines.settings(lead_tail, lead_tail))
            keyer = RunningKeyer(stage, exe, env=lines.env(stage))
            try:
                if not lines.events():
                    raise SystemExit("bench: the keyer did not open %s with "
                                     "bench-modem-lines.so loaded (no line requests in %s)" %
                                     (lines.path, lines.log))
                # The first round opens the sound stream.
                key_rounds(keyer, lines, monitor, 1)
                to_rts, to_sound, release, silence = key_rounds(keyer, lines, monitor,
                                                                args.rounds)
                if lead_tail:
                    row("RTS raised -> first sound at the sink, lead %d" % lead_tail, "ms",
                        to_sound)
                    row("last loud sample at the sink -> RTS dropped, tail %d" % lead_tail, "ms",
                        release)
                    continue
                row("key F1 -> RTS raised", "ms", to_rts)
                row("RTS raised -> first sound at the sink, lead 0", "ms", to_sound)
                row("last loud sample at the sink -> RTS dropped, tail 0", "ms", release)
                row("silence inside a 1 s play (dropouts)", "ms", silence)
                # The same after the sound stream has closed for want of use.
                to_rts, to_sound, release, silence = key_rounds(keyer, lines, monitor,
                                                                args.rounds, REST_WAIT_S)
                row("key F1 -> RTS raised, after %d s with nothing played" % REST_WAIT_S, "ms",
                    to_rts)
                row("RTS raised -> first sound, same", "ms", to_sound)

                to_quiet, to_drop = [], []
                for r in range(args.rounds):
                    monitor.wait_quiet()
                    t0 = keyer.key("F2")
                    if monitor.wait_edge(True, t0) is None:
                        continue
                    time.sleep(1.5)
                    stop = keyer.key("Escape")
                    end = monitor.wait_edge(False, stop)
                    down = lines.wait_rts(False, stop)
                    to_quiet.append(ms(stop, end[0] if end else None))
                    to_drop.append(ms(stop, down))
                row("Escape in a 60 s message -> first silent chunk", "ms", present(to_quiet))
                row("Escape in a 60 s message -> RTS dropped", "ms", present(to_drop))
            finally:
                keyer.close()
                lines.close()
    finally:
        monitor.close()


LOOPS = 20
LOOP_PAUSE_S = 1
LOOP_MESSAGE_S = 0.5


def bench_loops(args, stage, work):
    """A 0.5 s message sent with 20 loops and a 1 s delay, in KEY MODE as in
    `ptt`. The keyer's delay runs from the release after a play (RTS
    dropped) to the keying of the next one (RTS raised): that gap is
    compared with the delay, and so is the silence heard between two plays
    at the sink, which adds the sound's way to the sink and the release's
    lag after the last sample."""
    if not ModemLines.available(args.tools):
        return
    tone = os.path.join(work, "tone-loops.wav")
    write_tone(tone, LOOP_MESSAGE_S)
    lines = ModemLines(args.tools, work, "loops")
    exe = keyer_folder(args.build, os.path.join(work, "loops"), 1, message=tone,
                       settings=lines.settings(),
                       group_values=["MESSAGE-1-LOOPS=%d" % LOOPS,
                                     "MESSAGE-1-DELAY=%d" % LOOP_PAUSE_S])
    monitor = Monitor(stage)
    keyer = RunningKeyer(stage, exe, env=lines.env(stage))
    pause_ms = LOOP_PAUSE_S * 1000
    port_gaps, sink_gaps, periods, silences = [], [], [], []
    try:
        for _ in range(max(1, args.rounds // 2)):
            monitor.wait_quiet()
            t0 = keyer.key("F1")
            timeout = LOOPS * (LOOP_MESSAGE_S + LOOP_PAUSE_S) + 30
            last = lines.wait_rts(False, t0, timeout=timeout, count=LOOPS)
            if last is None:
                print("  the %d loops did not end within %d s" % (LOOPS, timeout))
                continue
            monitor.wait_quiet(0.2, timeout=10)
            changes = lines.changes(t0)
            ups = [t for t, r in changes if r]
            downs = [t for t, r in changes if not r]
            port_gaps += [ms(d, u) for d, u in zip(downs, ups[1:])]
            periods += [ms(a, b) for a, b in zip(ups, ups[1:])]
            plays = monitor.plays(ups, time.monotonic())
            heard = [p for p in plays if p]
            if len(heard) != LOOPS:
                print("  %d plays heard at the sink for %d loops" % (len(heard), LOOPS))
            else:
                sink_gaps += [ms(a[1], b[0]) for a, b in zip(heard, heard[1:])]
            silences += [sum(g for _, g in p[2]) for p in heard]
            dropouts = [g for p in heard for g in p[2]]
            if dropouts:
                print("  dropout(s) inside the plays: %s" % dropout_text(dropouts))
    finally:
        keyer.close()
        monitor.close()
        lines.close()
    row("loop delay at the port (RTS low), %d s set" % LOOP_PAUSE_S, "ms", port_gaps)
    row("  |that - delay|", "ms", [abs(g - pause_ms) for g in port_gaps])
    row("loop delay at the sink (silence between plays)", "ms", sink_gaps)
    row("  |that - delay|", "ms", [abs(g - pause_ms) for g in sink_gaps])
    row("loop period (RTS raised to raised), %.1f s message" % LOOP_MESSAGE_S, "ms", periods)
    row("silence inside a %.1f s play (dropouts)" % LOOP_MESSAGE_S, "ms", silences)


def idle_figures(pid, pulse_pid, seconds):
    c0, w0 = proc_cpu_seconds(pid), proc_switches(pid)
    p0, q0 = proc_cpu_seconds(pulse_pid), proc_switches(pulse_pid)
    time.sleep(seconds)
    c1, w1 = proc_cpu_seconds(pid), proc_switches(pid)
    p1, q1 = proc_cpu_seconds(pulse_pid), proc_switches(pulse_pid)
    return (100 * (c1 - c0) / seconds, switches_between(w0, w1) / seconds,
            100 * (p1 - p0) / seconds, switches_between(q0, q1) / seconds)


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
           "sound": bench_sound, "ptt": bench_ptt, "loops": bench_loops, "idle": bench_idle}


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
    stage.keys = Keys(args.tools, stage.env)
    try:
        for name in args.only.split(","):
            print("%s:" % name, flush=True)
            BENCHES[name](args, stage, work)
        if stage.keys.round_trips:
            # The bound on the error of each key's time in the rows above.
            row("bench-key: press sent -> taken by the X server", "ms", stage.keys.round_trips)
    finally:
        stage.keys.close()
        stage.close()
        shutil.rmtree(work, ignore_errors=True)
    print_table(args.rounds, load)


if __name__ == "__main__":
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    main()
