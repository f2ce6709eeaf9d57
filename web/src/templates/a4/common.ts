// What every A4 template receives, and the per-element text styles the style editor sets.
import type { CSSProperties } from 'react';
import type { PreparedDocument } from '../prepare';

type Obj = Record<string, any>; // eslint-disable-line @typescript-eslint/no-explicit-any -- free-form settings

export interface TemplateProps extends PreparedDocument {
  onSignatureLayout?: (fields: Obj) => void;
}

/** Shipped faces for Hindi and Kannada text, after each template's own family. */
export const INDIC_FALLBACK = "'Noto Sans', 'Noto Sans Devanagari', 'Noto Sans Kannada', sans-serif";
export const withIndic = (family?: string) => (family ? `${family}, ${INDIC_FALLBACK}` : INDIC_FALLBACK);

/** The element's size, family, colour and weight from `textStyles`; absent parts keep the template's own. */
export function textStyle(settings: Obj, element: string, base: CSSProperties = {}): CSSProperties {
  const t = settings?.textStyles?.[element];
  if (!t || typeof t !== 'object') return base;
  const out: CSSProperties = { ...base };
  if (Number(t.fontSize) > 0) out.fontSize = `${Number(t.fontSize)}px`;
  if (t.fontFamily && t.fontFamily !== 'Default') out.fontFamily = withIndic(`'${String(t.fontFamily).replace(/'/g, '')}'`);
  if (t.color) out.color = String(t.color);
  if (t.bold !== undefined) out.fontWeight = t.bold ? 700 : 400;
  return out;
}
