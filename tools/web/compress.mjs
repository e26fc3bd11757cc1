// Writes beside every file of a folder its gzip and brotli copies (NAME.gz, NAME.br), each at
// its smallest, for the server to send to a browser that takes them; copies as new as their file
// are kept.
//   node tools/web/compress.mjs DIR
import { existsSync, readdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const dir = process.argv[2];
if (!dir) {
  console.error('usage: node tools/web/compress.mjs DIR');
  process.exit(2);
}
for (const name of readdirSync(dir)) {
  const path = join(dir, name);
  if (!statSync(path).isFile() || /\.(gz|br)$/.test(name)) continue;
  const fresh = (copy) => existsSync(copy) && statSync(copy).mtimeMs >= statSync(path).mtimeMs;
  if (fresh(`${path}.gz`) && fresh(`${path}.br`)) continue;
  const data = readFileSync(path);
  writeFileSync(`${path}.gz`, gzipSync(data, { level: 9 }));
  writeFileSync(`${path}.br`, brotliCompressSync(data, {
    params: {
      [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY,
      [constants.BROTLI_PARAM_SIZE_HINT]: data.length,
      [constants.BROTLI_PARAM_LGWIN]: constants.BROTLI_MAX_WINDOW_BITS,
    },
  }));
}
