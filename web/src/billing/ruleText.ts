// The words a rule module gives back, without the translation library (rule modules stay free of
// screen libraries): English from checkWords until the tables plug the interface language in.
import { checkWordsEn } from './checkWords';

export type RuleWordKey = keyof (typeof checkWordsEn)['billCheck'];
type Vars = Record<string, string | number | null | undefined>;

let translate: ((key: string, vars: Vars) => string) | null = null;

export function setRuleTranslator(fn: (key: string, vars: Vars) => string): void {
  translate = fn;
}

export function ruleText(key: RuleWordKey, vars: Vars = {}): string {
  if (translate) return translate(`billCheck.${key}`, vars);
  return checkWordsEn.billCheck[key].replace(/\{\{(\w+)\}\}/g, (_, name: string) => String(vars[name] ?? ''));
}
