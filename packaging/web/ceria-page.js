// The page around the game: checks that the browser can run it, shows a loading bar while
// ceria.wasm and ceria.data arrive, loads the saved game from IndexedDB before the game starts,
// resumes sound on the first tap or key (browsers start audio suspended), and writes the saved
// game back when the page goes away. The canvas fills the window (CSS in index.html); the game
// fits its portrait screens inside, and SDL maps pointer and touch positions through the canvas's
// CSS size and the device pixel ratio.
"use strict";
(function () {
  const cover = document.getElementById("cover");
  const fill = document.getElementById("fill");
  const message = document.getElementById("message");
  const canvas = document.getElementById("canvas");

  function fail(text) {
    cover.classList.remove("hidden");
    document.getElementById("bar").classList.add("hidden");
    message.textContent = text;
    window.ceriaFailed = text;
  }

  if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function" ||
      typeof fetch !== "function" || typeof Promise !== "function") {
    fail("Pelayar ini tidak dapat menjalankan Ceria. Gunakan Chrome, Edge, Firefox atau Safari " +
         "yang terkini.");
    return;
  }

  // Progress of the two downloads, bytes loaded and expected.
  const progress = {wasm: [0, 1], data: [0, 1]};
  function showProgress() {
    const loaded = progress.wasm[0] + progress.data[0];
    const total = progress.wasm[1] + progress.data[1];
    fill.style.width = Math.min(100, Math.round(100 * loaded / Math.max(1, total))) + "%";
  }

  async function fetchWithProgress(url) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(url + ": HTTP " + response.status);
    const total = Number(response.headers.get("Content-Length") || 0);
    if (!response.body || !total) return new Uint8Array(await response.arrayBuffer());
    progress.wasm[1] = total;
    const reader = response.body.getReader();
    const parts = [];
    let loaded = 0;
    for (;;) {
      const {done, value} = await reader.read();
      if (done) break;
      parts.push(value);
      loaded += value.length;
      progress.wasm[0] = loaded;
      showProgress();
    }
    const bytes = new Uint8Array(loaded);
    let at = 0;
    for (const part of parts) { bytes.set(part, at); at += part.length; }
    return bytes;
  }

  // ?scene=NAME opens a level straight after start-up, ?seed=N seeds the random source.
  const args = [];
  const query = new URLSearchParams(location.search);
  for (const name of ["scene", "seed"]) {
    if (query.has(name)) args.push("--" + name, query.get(name));
  }

  window.Module = {
    canvas: canvas,
    arguments: args,
    print: (text) => console.log(text),
    printErr: (text) => console.log(text),
    // "Downloading data... (loaded/total)" while ceria.data arrives.
    setStatus: (text) => {
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || "");
      if (m) { progress.data = [Number(m[1]), Number(m[2])]; showProgress(); }
    },
    instantiateWasm: (imports, done) => {
      fetchWithProgress("ceria.wasm")
        .then((bytes) => WebAssembly.instantiate(bytes, imports))
        .then((result) => done(result.instance, result.module))
        .catch((error) => fail("Ceria tidak dapat dimuatkan (" + error.message + "). Semak " +
                               "sambungan Internet dan muat semula halaman."));
      return {};
    },
    preRun: [() => {
      // The player's files live in /data, kept in IndexedDB; the game starts once they are read.
      FS.mkdir("/data");
      FS.mount(IDBFS, {}, "/data");
      addRunDependency("ceria-storage");
      FS.syncfs(true, (error) => {
        if (error) {
          console.warn("Ceria: browser storage cannot be read; progress lasts only while the page is open", error);
          window.ceriaStorageError = String(error);
        }
        removeRunDependency("ceria-storage");
      });
    }],
    onFirstFrame: () => {
      window.ceriaFirstFrameAt = performance.now();
      cover.classList.add("hidden");
      canvas.focus();
    },
    onAbort: (what) => fail("Ceria berhenti kerana ralat (" + what + "). Muat semula halaman."),
  };

  // Browsers keep sound off until the player touches the page.
  function resumeSound() {
    const sdl = window.Module.SDL2 || window.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state !== "running") sdl.audioContext.resume();
  }
  for (const type of ["pointerdown", "touchend", "keydown"]) {
    window.addEventListener(type, resumeSound, {capture: true, passive: true});
  }
  // The game saves when the page is hidden; this is the last chance to write it back.
  window.addEventListener("pagehide", () => {
    if (window.Module._ceria_sync_again) window.Module._ceria_sync_again();
  });

  const script = document.createElement("script");
  script.src = "ceria.js";
  script.onerror = () => fail("Ceria tidak dapat dimuatkan. Semak sambungan Internet dan muat semula halaman.");
  document.body.appendChild(script);
})();
