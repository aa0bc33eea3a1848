// The browser build's figures (scripts/web --bench): the frame cost of our own code as
// WebAssembly under node against the same program built natively (bench_frame_cost, median of
// several runs each, alternating), the sizes of what the page downloads (raw and gzipped), and,
// in headless Chromium on software WebGL, the time from asking for the page to its first frame
// and the per-frame cost of our code there. Usage: node scripts/web-bench.mjs NATIVE_EXE WASM_JS PAGE_FOLDER
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { join } from 'node:path';
import { serve } from './web-serve.mjs';

const [nativeExe, wasmJs, folder] = process.argv.slice(2);
const runs = Number(process.env.LC_BENCH_RUNS || 5);
const frames = process.env.LC_BENCH_FRAMES || '3600';
const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];

function frameCost(command, args) {
  const out = execFileSync(command, args, { encoding: 'utf8' });
  const m = /median ([\d.]+) us/.exec(out);
  if (!m) throw new Error(`no figure in: ${out}`);
  return Number(m[1]);
}

console.log(`== frame cost of our code, ${frames} frames of autoplay after the warm-up, ${runs} runs each`);
const native = [];
const wasm = [];
for (let i = 0; i < runs; i++) {
  native.push(frameCost(nativeExe, [frames]));
  wasm.push(frameCost(process.execPath, ['--no-experimental-fetch', wasmJs, frames]));
}
console.log(`native  median of medians ${median(native).toFixed(1)} us  (runs: ${native.join(', ')})`);
console.log(`wasm    median of medians ${median(wasm).toFixed(1)} us  (runs: ${wasm.join(', ')})`);
console.log(`ratio   wasm / native = ${(median(wasm) / median(native)).toFixed(2)}`);

console.log('== what the page downloads');
for (const name of ['lanecats.wasm', 'lanecats.data', 'lanecats.js', 'index.html']) {
  const bytes = readFileSync(join(folder, name));
  console.log(`${name.padEnd(14)} ${String(bytes.length).padStart(9)} bytes raw, ${String(gzipSync(bytes, { level: 9 }).length).padStart(9)} gzipped`);
}

console.log('== in headless Chromium (SwiftShader), 1280x720');
const { default: puppeteer } = await import('../tests/web/node_modules/puppeteer-core/lib/esm/puppeteer/puppeteer-core.js');
const server = await serve(folder, 0);
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
});
const firstFrame = [];
const stepMs = [];
const fps = [];
try {
  for (let i = 0; i < runs; i++) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({ width: 1280, height: 720 });
    const t0 = Date.now();
    await page.goto(`http://127.0.0.1:${server.address().port}/?seed=7&autoplay`);
    await page.waitForFunction(() => window.laneCats && window.laneCats.frames > 0, { timeout: 120000, polling: 10 });
    firstFrame.push(Date.now() - t0);
    const start = await page.evaluate(() => [window.laneCats.frames, performance.now()]);
    await page.waitForFunction(() => window.laneCats.frames > 300, { timeout: 240000 });
    const end = await page.evaluate(() => [window.laneCats.frames, performance.now(), window.laneCats.stepMs]);
    stepMs.push(end[2]);
    fps.push((end[0] - start[0]) / ((end[1] - start[1]) / 1000));
    await context.close();
  }
} finally {
  await browser.close();
  server.close();
}
console.log(`first frame      median ${median(firstFrame)} ms after the page was asked for (runs: ${firstFrame.join(', ')})`);
console.log(`our code/frame   median ${median(stepMs).toFixed(2)} ms in the page (engine frame and its GL calls)`);
console.log(`frames shown     median ${median(fps).toFixed(1)} per second on software WebGL`);
