// The names that tie the browser back end to its page, read from the sources: every function of
// page.h is one that library.js gives the game (and no other), every call of library.js into
// the page's scripts (page.js, audio.js) is one they define, every one the game's loop waits in
// is among them, and every function the page calls in the game is one web/ exports (and every
// export is called). A name missing on either side builds, and breaks only when the page runs.
//   node tests/web/names.mjs
import { readFileSync, readdirSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const web = join(root, 'src/platform/web');
const read = (...parts) => readFileSync(join(...parts), 'utf8');
const withoutComments = (text) => text.replace(/\/\*[\s\S]*?\*\//g, '').replace(/\/\/.*$/gm, '');
const names = (text, pattern) => new Set([...withoutComments(text).matchAll(pattern)].map((m) => m[1]));

const failures = [];
function same(what, a, aName, b, bName) {
  for (const name of a) if (!b.has(name)) failures.push(`${what}: ${name} is in ${aName} but not in ${bName}`);
  for (const name of b) if (!a.has(name)) failures.push(`${what}: ${name} is in ${bName} but not in ${aName}`);
  if (a.size === 0) failures.push(`${what}: no names found in ${aName}`);
}
function within(what, a, aName, b, bName) {
  for (const name of a) if (!b.has(name)) failures.push(`${what}: ${name} of ${aName} is not in ${bName}`);
  if (a.size === 0) failures.push(`${what}: no names found in ${aName}`);
}

const library = read(web, 'library.js');
// The page's scripts, each holding its objects (var Page = { ... }), whose functions library.js
// calls.
const scripts = readdirSync(web).filter((name) => name.endsWith('.js') && name !== 'library.js')
  .map((name) => ({ name, text: read(web, name) }));
const cppFiles = readdirSync(web).filter((name) => name.endsWith('.cpp'));
const cpp = cppFiles.map((name) => read(web, name)).join('\n');

// What the game imports: page.h's declarations, each defined by library.js.
const declared = names(read(web, 'page.h'), /\b(page_\w+)\s*\(/g);
// (a key NAME__deps is emscripten's list of what NAME needs, no function)
const given = new Set([...names(library, /^\s*(page_\w+)\s*:/gm)].filter((name) => !name.includes('__')));
same('the page functions', declared, 'page.h', given, 'library.js');
const called = names(cpp, /\b(page_\w+)\s*\(/g);
within('the page functions the game calls', called, 'web/*.cpp', declared, 'page.h');

// What library.js hands on to the page: OBJECT.NAME( calls, each a function of that object.
let handedOn = 0;
for (const script of scripts) {
  for (const object of names(script.text, /^var (\w+) = \{/gm)) {
    const calls = names(library, new RegExp(`\\b${object}\\.(\\w+)\\s*\\(`, 'g'));
    if (calls.size === 0) continue;
    const defined = names(script.text, /^\s{2}(\w+)\s*:\s*function\b/gm);
    within(`the functions of ${object} that library.js calls`, calls, 'library.js', defined, script.name);
    handedOn += calls.size;
  }
}
if (handedOn === 0) failures.push('library.js calls nothing of the page\'s scripts');

// The imports the game's loop waits in (Asyncify's), each a function of library.js.
const build = read(root, 'cmake/web/CMakeLists.txt');
const asyncImports = new Set((build.match(/ASYNCIFY_IMPORTS=\[([^\]]*)\]/) || ['', ''])[1]
  .split(',').map((name) => name.trim()).filter(Boolean));
within('the imports the game waits in', asyncImports, 'cmake/web/CMakeLists.txt', given, 'library.js');

// What the page calls in the game: Module._NAME, each exported by web/'s C++.
const pageCalls = names(scripts.map((script) => script.text).join('\n') + read(web, 'index.html'),
                       /\bModule\._(\w+)\b/g);
const exported = names(cpp, /EMSCRIPTEN_KEEPALIVE\s+[\w\s*]*?\b(web_\w+)\s*\(/g);
same('the game\'s functions the page calls', pageCalls, 'the page\'s scripts and index.html', exported,
     `the exports of ${cppFiles.join(', ')}`);

if (failures.length) {
  for (const failure of failures) console.error(`FAIL: ${failure}`);
  process.exit(1);
}
console.log(`ok: ${given.size} page functions, ${handedOn} calls into the page's scripts, ` +
            `${exported.size} exports of the game, each named alike on both sides`);
