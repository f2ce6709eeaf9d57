// Time limits on promises.

/** Settles with the task, or rejects after `ms`; the task itself keeps running and its late answer is dropped. */
export function withTimeout<T>(task: Promise<T> | (() => Promise<T>), ms = 10000, label = 'Operation'): Promise<T> {
  return new Promise<T>((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`${label} timed out after ${ms}ms`)), ms);
    let promise: Promise<T>;
    try {
      promise = Promise.resolve(typeof task === 'function' ? task() : task);
    } catch (err) {
      promise = Promise.reject(err);
    }
    promise.then(
      (value) => {
        clearTimeout(timer);
        resolve(value);
      },
      (err) => {
        clearTimeout(timer);
        reject(err);
      },
    );
  });
}
