// What every A4 template receives, and the per-element text styles the style editor sets.
import type { CSSProperties } from 'react';
import type { PreparedDocument } from '../prepare';

type Obj = Record<string, any>; // eslint-disable-line @typescript-eslint/no-explicit-any -- free-form settings

export interface TemplateProps extends PreparedDocument {
  onSignatureLayout?: (fields: Obj) => void;
}

/** The element's size, family, colour and weight from `textStyles`; absent parts keep the template's own. */
export function textStyle(settings: Obj, element: string, base: CSSProperties = {}): CSSProperties {
  const t = settings?.textStyles?.[element];
  if (!t || typeof t !== 'object') return base;
  const out: CSSProperties = { ...base };
  if (Number(t.fontSize) > 0) out.fontSize = `${Number(t.fontSize)}px`;
  if (t.fontFamily && t.fontFamily !== 'Default') out.fontFamily = String(t.fontFamily);
  if (t.color) out.color = String(t.color);
  if (t.bold !== undefined) out.fontWeight = t.bold ? 700 : 400;
  return out;
}
